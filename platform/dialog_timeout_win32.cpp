#include "platform/dialog_timeout.h"
#include <windows.h>
#include <cstdlib>
#include <string>

namespace tdw::platform {

unsigned HarnessDialogTimeoutMs() {
    static const unsigned ms = [] {
        const char* v = std::getenv("TINDLEWICK_DIALOG_TIMEOUT");
        return v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : 0u;
    }();
    return ms;
}

namespace {
int DefaultAnswer(unsigned flags) {
    bool second = (flags & MB_DEFMASK) == MB_DEFBUTTON2;
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    default: return IDOK;
    }
}
}  // namespace

int MessageBoxForRuntime(void* owner, const wchar_t* text, const wchar_t* title, unsigned flags) {
    unsigned ms = HarnessDialogTimeoutMs();
    if (ms == 0) return MessageBoxW(static_cast<HWND>(owner), text, title, flags);
    std::wstring copy = L"[dialog] ";
    copy += text;
    copy += L"\n";
    int n = WideCharToMultiByte(CP_UTF8, 0, copy.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, copy.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    // An undocumented but long-standing user32 export; without it the box closes at once.
    using TimeoutBox = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, WORD, DWORD);
    auto box = reinterpret_cast<TimeoutBox>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "MessageBoxTimeoutW")));
    if (!box) return DefaultAnswer(flags);
    int r = box(static_cast<HWND>(owner), text, title, flags, 0, ms);
    if (r == 32000 /* timed out */) return DefaultAnswer(flags);
    return r;
}

}  // namespace tdw::platform
