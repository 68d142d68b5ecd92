#include "windows/window_close.h"
#include "app/message_pump.h"

namespace tdw::windows {

void CloseWindow(bool kill, HWND hwnd, int waitMs) {
    if (kill) {
        DWORD_PTR ignored;
        if (!SendMessageTimeoutW(hwnd, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid)) {
                TerminateProcess(process, 0);
                CloseHandle(process);
            }
        }
    } else {
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    if (waitMs <= 0) return;
    ULONGLONG start = GetTickCount64();
    while (IsWindow(hwnd)) {
        ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed + 5 >= ULONGLONG(waitMs)) break;
        app::Pump(app::kDurationUnspecified, app::PumpMode::kReturn);
    }
}

}  // namespace tdw::windows
