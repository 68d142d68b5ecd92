// WinWait, WinWaitClose, WinWaitActive, WinWaitNotActive and ClipWait, on the shared loop.
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/wait_loop.h"
#include "windows/window_attributes.h"
#include "windows/window_functions.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum WaitId { kClipWait = 1, kWinWait = 3, kWinWaitClose = 4, kWinWaitActive = 5, kWinWaitNotActive = 6 };

// One test of the condition; `done` when the wait is over with `value` as its result.
ExecResult TestWindowCondition(int id, const WindowParams& wp, bool& done, HWND& value) {
    done = false;
    value = nullptr;
    MatchSettings s = CurrentMatchSettings();
    if (wp.isHandle && wp.OthersEmpty()) {
        HWND h = wp.handle;
        bool exists = h && IsWindow(h);
        switch (id) {
            case kWinWait:
                if (!exists) return done = true, ExecResult::Ok;
                if (PassesVisibilityRule(h, s.detectHiddenWindows)) done = true, value = h;
                break;
            case kWinWaitClose: done = !exists || !PassesVisibilityRule(h, s.detectHiddenWindows); break;
            case kWinWaitActive:
                if (!exists) return done = true, ExecResult::Ok;
                if (GetForegroundWindow() == h) done = true, value = h;
                break;
            case kWinWaitNotActive: done = !exists || GetForegroundWindow() != h; break;
        }
        return ExecResult::Ok;
    }
    HWND found = nullptr;
    if (id == kWinWait || id == kWinWaitClose) {
        SearchRequest req;
        req.settings = s;
        req.updateLastFound = id == kWinWait;
        if (WinExist(wp, req, found) != ExecResult::Ok) return ExecResult::Fail;
    } else {
        if (WinActive(wp, s, id == kWinWaitActive, found) != ExecResult::Ok) return ExecResult::Fail;
    }
    bool present = found != nullptr;
    done = (id == kWinWait || id == kWinWaitActive) ? present : !present;
    if (done && present) value = found;
    return ExecResult::Ok;
}

void WindowWait(ResultToken& result, Value** p, int count, int id) {
    WindowParams wp;
    if (ReadWindowParams(p, count, 0, 1, 3, 4, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    bool positive = id == kWinWait || id == kWinWaitActive;
    if (wp.isHandle && !wp.handle && wp.OthersEmpty()) {
        ApplyWinDelay();
        return result.SetInt(positive ? 0 : 1);
    }
    WaitLoop loop(TimeoutMsArg(p, count, 2));
    for (;;) {
        bool done;
        HWND value;
        if (TestWindowCondition(id, wp, done, value) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (done) {
            if (positive && !value) return result.SetInt(0);  // the awaited handle stopped being a window
            ApplyWinDelay();
            return result.SetInt(positive ? int64_t(uintptr_t(value)) : 1);
        }
        if (!loop.KeepWaiting()) return result.SetInt(0);
    }
}

bool ClipboardReady(bool anyData) {
    if (anyData) return CountClipboardFormats() != 0;
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_HDROP);
}

void ClipboardWait(ResultToken& result, Value** p, int count) {
    bool anyData = !lib::ArgOmitted(p, count, 1) && ValueToInteger(Resolve(*p[1])) == 1;
    WaitLoop loop(TimeoutMsArg(p, count, 0));
    for (;;) {
        if (ClipboardReady(anyData)) return result.SetInt(1);
        if (!loop.KeepWaiting()) return result.SetInt(0);
    }
}
}  // namespace

void FnWaitFamily(ResultToken& result, Value** p, int count, int id) {
    if (id == kClipWait) return ClipboardWait(result, p, count);
    WindowWait(result, p, count, id);
}

}  // namespace tdw::windows
