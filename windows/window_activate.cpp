#include "windows/window_activate.h"
#include "app/interruption.h"
#include "app/message_pump.h"
#include "loader/script.h"
#include "windows/injected_markers.h"
#include "windows/window_attributes.h"

namespace tdw::windows {

namespace {
// Pumps briefly without letting a new pseudo-thread start in the middle of an activation.
void PumpWithoutInterruption(int ms) {
    app::SchedulerState& s = app::Scheduler();
    bool was = s.interruptionAllowed;
    s.interruptionAllowed = false;
    app::Pump(ms, app::PumpMode::kReturn);
    s.interruptionAllowed = was;
}

// Success when the target is in the foreground, or when a window it owns came up in place
// of the window that was in front before.
HWND Arrived(HWND target, HWND before) {
    HWND now = GetForegroundWindow();
    if (now == target) return target;
    if (now && now != before && GetWindow(now, GW_OWNER) == target) return now;
    return nullptr;
}

void SendAltEvent(bool up, ULONG_PTR marker) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_MENU;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    in.ki.dwExtraInfo = marker;
    SendInput(1, &in, sizeof in);
}

bool g_altUpSent = false;
}  // namespace

HWND ActivateWindow(HWND target) {
    if (!target || !IsWindow(target)) return nullptr;
    if (IsForeignAndHung(target)) return nullptr;
    if (IsIconic(target)) ShowWindow(target, SW_RESTORE);
    HWND before = GetForegroundWindow();
    if (before == target) return target;

    bool force = g_script.winActivateForce;
    if (!force) {
        SetForegroundWindow(target);
        PumpWithoutInterruption(10);
        if (HWND got = Arrived(target, before)) return got;
    }

    DWORD self = GetCurrentThreadId();
    DWORD fgThread = before ? GetWindowThreadProcessId(before, nullptr) : 0;
    DWORD targetThread = GetWindowThreadProcessId(target, nullptr);
    bool attachedSelf = false, attachedTarget = false;
    if (fgThread && fgThread != self && !IsWindowHung(before)) attachedSelf = AttachThreadInput(self, fgThread, TRUE);
    if (fgThread && fgThread != targetThread) attachedTarget = AttachThreadInput(fgThread, targetThread, TRUE);

    HWND got = nullptr;
    for (int attempt = 0; attempt < 5 && !got; ++attempt) {
        if (attempt == (force ? 1 : 0) && !g_altUpSent) {
            g_altUpSent = true;
            SendAltEvent(true, kMarkBlock);
        }
        SetForegroundWindow(target);
        PumpWithoutInterruption(10);
        got = Arrived(target, before);
    }
    if (!got) {
        for (int i = 0; i < 2; ++i) {
            SendAltEvent(false, kMarkLevel0);
            SendAltEvent(true, kMarkLevel0);
        }
        SetForegroundWindow(target);
        PumpWithoutInterruption(10);
        got = Arrived(target, before);
    }

    if (attachedSelf) AttachThreadInput(self, fgThread, FALSE);
    if (attachedTarget) AttachThreadInput(fgThread, targetThread, FALSE);
    if (got) BringWindowToTop(got);
    return got;
}

}  // namespace tdw::windows
