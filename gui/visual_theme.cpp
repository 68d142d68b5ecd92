#include "gui/visual_theme.h"

namespace tdw::gui {

namespace {
using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

// The theme library is loaded from the system folder on first use.
SetWindowThemeFn SetThemeFunction() {
    static SetWindowThemeFn fn = [] {
        wchar_t path[MAX_PATH];
        UINT n = GetSystemDirectoryW(path, MAX_PATH);
        if (n == 0 || n + 12 >= MAX_PATH) return SetWindowThemeFn(nullptr);
        lstrcatW(path, L"\\uxtheme.dll");
        HMODULE m = LoadLibraryW(path);
        return m ? reinterpret_cast<SetWindowThemeFn>(reinterpret_cast<void*>(GetProcAddress(m, "SetWindowTheme")))
                 : SetWindowThemeFn(nullptr);
    }();
    return fn;
}
}  // namespace

void DisableTheme(HWND hwnd) {
    if (auto fn = SetThemeFunction()) fn(hwnd, L"", L"");
}

void EnableTheme(HWND hwnd) {
    if (auto fn = SetThemeFunction()) fn(hwnd, nullptr, nullptr);
}

}  // namespace tdw::gui
