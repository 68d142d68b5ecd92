#include "platform/dialog_timeout.h"
#include <windows.h>
#include <cwchar>
#include <string>

namespace tdw::platform {

namespace {

int DefaultAnswer(unsigned flags) {
    bool second = (flags & MB_DEFMASK) == MB_DEFBUTTON2;
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    default: return IDOK;
    }
}

void CopyToStdErr(const wchar_t* text) {
    std::wstring copy = L"[dialog] ";
    copy += text;
    copy += L"\n";
    int n = WideCharToMultiByte(CP_UTF8, 0, copy.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return;
    std::string utf8(n - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, copy.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// The box runs its own message loop on this thread, which also dispatches this thread's
// timers: when the time is up the timer presses the box's default button.
thread_local int t_defaultAnswer = IDOK;

BOOL CALLBACK PressDefault(HWND hwnd, LPARAM) {
    wchar_t cls[16];
    if (GetClassNameW(hwnd, cls, 16) && std::wcscmp(cls, L"#32770") == 0)
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(t_defaultAnswer, BN_CLICKED), 0);
    return TRUE;
}

void CALLBACK OnDialogTimeout(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EnumThreadWindows(GetCurrentThreadId(), PressDefault, 0);
}

}  // namespace

int MessageBoxForRuntime(void* owner, const wchar_t* text, const wchar_t* title, unsigned flags) {
    unsigned ms = HarnessDialogTimeoutMs();
    if (ms == 0) return MessageBoxW(static_cast<HWND>(owner), text, title, flags);
    CopyToStdErr(text);
    int previous = t_defaultAnswer;
    t_defaultAnswer = DefaultAnswer(flags);
    UINT_PTR timer = SetTimer(nullptr, 0, ms, OnDialogTimeout);
    int r = MessageBoxW(static_cast<HWND>(owner), text, title, flags);
    if (timer) KillTimer(nullptr, timer);
    t_defaultAnswer = previous;
    return r;
}

}  // namespace tdw::platform
