#include "windows/window_attributes.h"
#include <psapi.h>
#include <vector>
#include "platform/fs_wide.h"

namespace tdw::windows {

using platform::FromWide;

String WindowTitle(HWND hwnd) {
    int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return String();
    if (length > kMaxTitleLength) length = kMaxTitleLength;
    std::vector<wchar_t> buf(size_t(length) + 1);
    int got = GetWindowTextW(hwnd, buf.data(), length + 1);
    return got > 0 ? FromWide(buf.data(), size_t(got)) : String();
}

String WindowClass(HWND hwnd) {
    wchar_t buf[kMaxClassLength + 1];
    int got = GetClassNameW(hwnd, buf, kMaxClassLength + 1);
    return got > 0 ? FromWide(buf, size_t(got)) : String();
}

DWORD WindowProcessId(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

String ProcessPath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return String();
    wchar_t buf[MAX_PATH * 4];
    DWORD size = DWORD(std::size(buf));
    String path;
    if (QueryFullProcessImageNameW(process, 0, buf, &size)) path = FromWide(buf, size);
    else {
        DWORD got = GetModuleFileNameExW(process, nullptr, buf, DWORD(std::size(buf)));
        if (got) path = FromWide(buf, got);
    }
    CloseHandle(process);
    return path;
}

StringView FileNameOf(StringView path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == StringView::npos ? path : path.substr(slash + 1);
}

bool IsChildWindow(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

namespace {
using DwmGetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

DwmGetAttribute DwmAttributeReader() {
    static DwmGetAttribute reader = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        return dwm ? reinterpret_cast<DwmGetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                   : nullptr;
    }();
    return reader;
}

using HungQuery = BOOL(WINAPI*)(HWND);
HungQuery HungAppQuery() {
    static HungQuery query = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<HungQuery>(reinterpret_cast<void*>(GetProcAddress(user, "IsHungAppWindow")))
                    : nullptr;
    }();
    return query;
}
}  // namespace

bool IsCloaked(HWND hwnd) {
    constexpr DWORD kCloakedAttribute = 14;
    DwmGetAttribute reader = DwmAttributeReader();
    if (!reader) return false;
    DWORD cloaked = 0;
    return SUCCEEDED(reader(hwnd, kCloakedAttribute, &cloaked, sizeof cloaked)) && cloaked != 0;
}

bool PassesVisibilityRule(HWND hwnd, bool detectHidden) {
    return detectHidden || (IsWindowVisible(hwnd) && !IsCloaked(hwnd));
}

bool IsOwnGuiWindow(HWND hwnd) {
    return WindowProcessId(hwnd) == GetCurrentProcessId() && WindowClass(hwnd) == u"TindlewickGUI";
}

bool IsWindowHung(HWND hwnd) {
    if (HungQuery query = HungAppQuery()) return query(hwnd) != FALSE;
    DWORD_PTR ignored;
    return !SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

bool IsForeignAndHung(HWND hwnd) {
    return GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId() && IsWindowHung(hwnd);
}

String ControlText(HWND hwnd, bool fast) {
    if (fast) return WindowTitle(hwnd);
    std::vector<wchar_t> buf(size_t(kMaxTitleLength) + 1);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, WPARAM(buf.size()), LPARAM(buf.data()), SMTO_ABORTIFHUNG, 5000,
                             &length))
        return String();
    if (length > kMaxTitleLength) length = kMaxTitleLength;
    while (length && buf[length - 1] == 0) --length;
    return FromWide(buf.data(), size_t(length));
}

}  // namespace tdw::windows
