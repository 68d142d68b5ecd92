// The message pump. All waiting happens inside GetMessageW/PeekMessageW so that the
// low-level hooks are serviced; while the running thread cannot be interrupted, the
// thread-starting messages (WM_HOTKEY and above) stay queued until it can.
#include <windows.h>

#include "app/app_extensions.h"
#include "app/interruption.h"
#include "app/main_window_timers.h"
#include "app/main_window_win32.h"
#include "app/message_monitors.h"
#include "app/message_pump.h"
#include "app/runtime_messages.h"
#include "app/exit_sequence.h"
#include "app/script_timers.h"
#include "app/thread_stack.h"

namespace tdw::app {

namespace {

bool ForegroundIsOurs(HWND& fg) {
    fg = GetForegroundWindow();
    return fg && GetWindowThreadProcessId(fg, nullptr) == GetCurrentThreadId();
}

bool ClassIs(HWND hwnd, const wchar_t* name) {
    wchar_t cls[64];
    return hwnd && GetClassNameW(hwnd, cls, 64) && lstrcmpW(cls, name) == 0;
}

// While a foreign modal loop lies beneath and a file dialog or a tree/list view has the
// user's attention, mouse messages are left for that loop.
bool KeepMouseMessages() {
    if (!Scheduler().deferToOuterLoop) return false;
    HWND fg;
    if (!ForegroundIsOurs(fg)) return false;
    if (Extensions().fileDialogOpen && Extensions().fileDialogOpen() && ClassIs(fg, L"#32770")) return true;
    HWND focus = GetFocus();
    return ClassIs(focus, L"SysTreeView32") || ClassIs(focus, L"SysListView32");
}

bool PeekNext(MSG& msg, UINT filterMax) {
    if (KeepMouseMessages()) {
        UINT high = filterMax ? filterMax : 0xFFFFFFFFu;
        MSG low{}, upper{};
        bool hasLow = PeekMessageW(&low, nullptr, 0, WM_MOUSEFIRST - 1, PM_NOREMOVE);
        bool hasUpper = PeekMessageW(&upper, nullptr, WM_MOUSELAST + 1, high, PM_NOREMOVE);
        if (hasLow && !(hasUpper && LONG(upper.time - low.time) <= 0))
            return PeekMessageW(&msg, nullptr, 0, WM_MOUSEFIRST - 1, PM_REMOVE);
        return hasUpper && PeekMessageW(&msg, nullptr, WM_MOUSELAST + 1, high, PM_REMOVE);
    }
    return PeekMessageW(&msg, nullptr, 0, filterMax, PM_REMOVE);
}

void PollJoysticks() {
    const AppExtensions& x = Extensions();
    if (x.hasJoystickHotkeys && x.pollJoysticks && x.hasJoystickHotkeys()) x.pollJoysticks();
}

bool IsMainTimerTick(const MSG& msg) {
    return msg.message == WM_TIMER && msg.lParam == 0 && msg.wParam == kMainTimerId && msg.hwnd && msg.hwnd == MainWindow();
}

// Default handling of a message no part of the pump claimed.
void DispatchPlain(MSG& msg) {
    HWND fg;
    if (ForegroundIsOurs(fg) && ClassIs(fg, L"#32770") && IsDialogMessageW(fg, &msg)) return;
    HWND main = MainWindow();
    if (main && MainAccelerators() && (msg.hwnd == main || msg.hwnd == MainPane()) &&
        TranslateAcceleratorW(main, MainAccelerators(), &msg))
        return;
    TranslateMessage(&msg);
    int depth = CurrentDepth();
    ThreadControl& ctl = CurrentControl();
    bool wasIn = ctl.inDialogDispatch;
    UINT wasMsg = ctl.messageBeingDispatched;
    ctl.inDialogDispatch = true;
    ctl.messageBeingDispatched = msg.message;
    DispatchMessageW(&msg);
    ThreadControl& after = ControlAt(depth);
    after.inDialogDispatch = wasIn;
    after.messageBeingDispatched = wasMsg;
}

}  // namespace

bool Pump(int duration, PumpMode mode) {
    SchedulerState& s = Scheduler();
    bool setDefer = false;
    if (mode == PumpMode::kReturnDeferred) {
        if (!s.deferToOuterLoop) {
            s.deferToOuterLoop = true;
            setDefer = true;
        }
        mode = PumpMode::kReturn;
    }
    const bool idle = mode == PumpMode::kIdle;
    bool early = false;
    if (duration == kDurationUnspecified) {
        duration = 10;
        early = true;
    } else if (duration <= 5) {
        early = true;
    }
    DWORD start = GetTickCount();
    auto timeLeft = [&]() { return LONG(start + DWORD(duration) - GetTickCount()); };

    bool launched = false;
    PollJoysticks();
    if (ScriptTimers().EnabledCount() > 0 && RunDueTimers()) launched = true;

    bool countsLayer = duration > 0 && mode == PumpMode::kReturn;
    if (countsLayer) {
        ++g_layersNeedingMainTimer;
        EnsureMainTimer();
    }

    bool emptyThenReturn = false;
    bool slept0 = false;
    bool sawMessage = false;
    MSG msg;
    for (;;) {
        UINT filterMax = IsInterruptible() ? 0 : WM_HOTKEY - 1;
        bool block = duration > 0 && !emptyThenReturn && !s.deferToOuterLoop;
        if (block) {
            if (GetMessageW(&msg, nullptr, 0, filterMax) == -1) continue;
        } else if (!PeekNext(msg, filterMax)) {
            if (duration == 0 && !slept0) {
                Sleep(0);
                slept0 = true;
                continue;
            }
            if (!sawMessage && early && duration > 0) {
                Sleep(5);
                sawMessage = true;
                continue;
            }
            if (idle) {
                // The idle loop never returns: wait for the next message.
                emptyThenReturn = false;
                WaitMessage();
                continue;
            }
            if (early || timeLeft() <= 5) break;
            Sleep(5);
            continue;
        }
        sawMessage = true;

        if (!MessageMonitors().empty()) {
            LRESULT result;
            if (DispatchToMonitors(msg.hwnd, msg.message, msg.wParam, msg.lParam, msg.time, true, result)) continue;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && Extensions().guiKeyboardMessage &&
            Extensions().guiKeyboardMessage(&msg))
            continue;

        switch (msg.message) {
            case WM_QUIT:
                (void)ExitApp(ExitReason::kClose, 0);
                continue;
            case WM_CANCELJOURNAL:
                if (Extensions().journalCancelled) Extensions().journalCancelled();
                emptyThenReturn = true;
                continue;
            case WM_KEYDOWN:
                if (msg.wParam == VK_ESCAPE && msg.hwnd && msg.hwnd == MainPane()) {
                    ShowWindow(MainWindow(), SW_HIDE);
                    continue;
                }
                break;
            case WM_TIMER:
                if (!IsMainTimerTick(msg)) break;
                PollJoysticks();
                if (RunDueTimers()) launched = true;
                if (!idle && mode == PumpMode::kReturn && duration > 0 && (early || timeLeft() <= 5)) goto done;
                continue;
            default:
                if (IsThreadLaunchMessage(msg.message)) {
                    if (LaunchFromMessage(msg)) {
                        launched = true;
                        if (!idle && (early || timeLeft() <= 0)) emptyThenReturn = true;
                    }
                    continue;
                }
                break;
        }
        DispatchPlain(msg);
    }
done:
    if (setDefer) s.deferToOuterLoop = false;
    if (countsLayer && --g_layersNeedingMainTimer == 0) KillMainTimerIfUnneeded();
    return launched;
}

void CheckForEvents() {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) Pump(-1, PumpMode::kReturn);
}

}  // namespace tdw::app
