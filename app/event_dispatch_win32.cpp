// Message monitors, clipboard callbacks and the hand-over of the other thread-starting
// messages to the subsystems that own them.
#include <windows.h>

#include "app/app_extensions.h"
#include "app/clipboard_callbacks.h"
#include "app/main_window_win32.h"
#include "app/message_monitors.h"
#include "app/runtime_messages.h"
#include "app/thread_launch.h"
#include "objects/value_util.h"

namespace tdw::app {

namespace {

// Set while the clipboard callbacks run, so a change made by one of them does not start a nested
// run.
bool g_clipboardCallbacksRunning = false;
bool g_listening = false;

// Climbs while the window has the WS_CHILD style; a child without a parent is returned itself, and
// null gives null.
HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(hwnd);
        if (!parent) break;
        hwnd = parent;
    }
    return hwnd;
}

bool HasMonitorFor(UINT msg) {
    CallbackList& list = MessageMonitors();
    for (size_t i = 0; i < list.size(); ++i)
        if (list.at(i).message == msg) return true;
    return false;
}

}  // namespace

// Each matching monitor that can start gets its own pseudo-thread, in list order, until one
// returns a value; true then means result holds the answer to the message. Monitors that cannot
// start now are passed over, not queued.
bool DispatchToMonitors(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time, bool fromQueue,
                        LRESULT& result) {
    if (!HasMonitorFor(msg)) return false;
    CallbackList::Walk walk(MessageMonitors());
    while (walk.Next()) {
        CallbackList::Entry* e = walk.Current();
        if (!e || e->message != msg) continue;
        // An entry at its own maxThreads is skipped, which also bounds a monitor whose callback
        // triggers the same message again. Monitor threads start at priority 0, so they do not
        // interrupt a thread above that.
        if (!BelowThreadLimit() || e->running >= e->maxThreads || CurrentControl().priority > 0) continue;
        if (!StartThread(0)) continue;
        CurrentControl().lastFoundWindow = reinterpret_cast<uintptr_t>(TopLevelOf(hwnd));
        if (fromQueue) CurrentRecord().eventInfo = int64_t(time);
        ++e->running;
        // wParam widens as unsigned and lParam as signed: with 32-bit parameters, all bits set
        // give 4294967295 and -1.
        Value a{int64_t(uintptr_t(wParam))};
        Value b{int64_t(intptr_t(lParam))};
        Value c{int64_t(msg)};
        Value d{int64_t(reinterpret_cast<uintptr_t>(hwnd))};
        Value* params[4] = {&a, &b, &c, &d};
        ResultToken r;
        ExecResult outcome = CallCallback(r, e->callback, params, 4);
        // The callback may have changed the list, so e may no longer be valid here; the walk finds
        // the entry again, or gives null if it was removed.
        if (CallbackList::Entry* same = walk.Current()) --same->running;
        EndThread();
        // Returning 0 counts as an answer; an empty string or an omitted value lets the next
        // monitor run.
        bool returned = outcome != ExecResult::Fail && outcome != ExecResult::FatalError &&
                        !(r.value.IsString() && r.value.text().empty()) && !r.value.IsOmitted();
        if (returned) {
            result = LRESULT(ValueToInteger(r.value));
            return true;
        }
    }
    return false;
}

bool MonitorSentMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (MessageMonitors().empty()) return false;
    // The pump offered queued messages already, just before dispatching them.
    const ThreadControl& ctl = CurrentControl();
    if (ctl.inDialogDispatch && ctl.messageBeingDispatched == msg) return false;
    return DispatchToMonitors(hwnd, msg, wParam, lParam, 0, false, result);
}

bool LaunchClipboardCallbacks() {
    if (g_clipboardCallbacksRunning || ClipboardCallbacks().empty() || !CanLaunchThread(0)) return false;
    // Worked out once before the callbacks, so each gets the same value even if an earlier one
    // changes the clipboard: 0 for empty, 1 when text or files are present, 2 for anything else.
    int kind = 2;
    if (CountClipboardFormats() == 0) kind = 0;
    else if (IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_HDROP)) kind = 1;
    if (!StartThread(0)) return false;
    g_clipboardCallbacksRunning = true;
    {
        CallbackList::Walk walk(ClipboardCallbacks());
        bool first = true;
        while (walk.Next()) {
            CallbackList::Entry* e = walk.Current();
            if (!e) continue;
            // The callbacks share one pseudo-thread, so its record is reset before each one after
            // the first.
            if (!first) ReinitThread(0);
            first = false;
            Value type{int64_t(kind)};
            Value* params[1] = {&type};
            ResultToken r;
            ExecResult outcome = CallCallback(r, e->callback, params, 1);
            if (outcome == ExecResult::Fail || outcome == ExecResult::FatalError || outcome == ExecResult::ThreadExit)
                break;
            if (ValueTruth(r.value)) break;
        }
    }
    g_clipboardCallbacksRunning = false;
    EndThread();
    return true;
}

void SetClipboardListening(bool on) {
    HWND main = MainWindow();
    if (!main || on == g_listening) return;
    // If registering fails, g_listening stays false and a later call tries again.
    g_listening = on ? AddClipboardFormatListener(main) != FALSE : (RemoveClipboardFormatListener(main), false);
}

// False when the message has no case here, or when its launcher is null or ran no thread.
bool LaunchFromMessage(const MSG& msg) {
    const AppExtensions& x = Extensions();
    switch (msg.message) {
        case kMsgHotkey:
        case kMsgHookHotkey:
            return x.launchHotkey && x.launchHotkey(msg.message, msg.wParam, msg.lParam);
        case kMsgHotstring:
            return x.launchHotstring && x.launchHotstring(msg.wParam, msg.lParam);
        case kMsgMenuItem:
            return x.launchMenuItem && x.launchMenuItem(reinterpret_cast<uintptr_t>(msg.hwnd), msg.lParam);
        case kMsgGuiEvent:
            return x.launchGuiEvent && x.launchGuiEvent(reinterpret_cast<uintptr_t>(msg.hwnd), msg.wParam, msg.lParam);
        case kMsgClipboardChange:
            return LaunchClipboardCallbacks();
        case kMsgInputEnd:
        case kMsgInputKeyDown:
        case kMsgInputChar:
        case kMsgInputKeyUp:
            return x.launchInputHook && x.launchInputHook(msg.message, msg.wParam, msg.lParam);
        default:
            return false;
    }
}

}  // namespace tdw::app
