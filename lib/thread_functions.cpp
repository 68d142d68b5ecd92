// Sleep, Critical, Thread, Pause, Suspend and Persistent.
#include "lib/thread_functions.h"

#include <climits>

#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/interruption.h"
#include "app/message_pump.h"
#include "app/persistence.h"
#include "app/thread_stack.h"
#include "app/ui_refresh.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

int ClampInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v); }

bool IsNumeric(const Value& v) { return ArgNumberKind(v) != TokenKind::String; }

void SetPaused(app::ThreadControl& ctl, bool paused) {
    if (ctl.isPaused == paused) return;
    ctl.isPaused = paused;
    app::SchedulerState& s = app::Scheduler();
    if (paused) ++s.pausedThreadCount;
    else if (s.pausedThreadCount > 0) --s.pausedThreadCount;
    app::RefreshPauseSuspendUi();
}

}  // namespace

void FnSleep(ResultToken& result, Value** params, int count, int) {
    int64_t ms = ArgOmitted(params, count, 0) ? 0 : ArgInteger(*params[0]);
    app::Pump(ms < -1 ? -1 : ClampInt(ms), app::PumpMode::kReturn);
    result.SetEmpty();
}

void FnCritical(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    if (ArgOmitted(params, count, 0)) {
        app::MakeCritical(app::kCriticalMessageCheckInterval);
        return;
    }
    const Value& v = *params[0];
    if (IsNumeric(v)) {
        int64_t n = ArgInteger(v);
        if (n != 0) app::MakeCritical(ClampInt(n));
        else app::EndCritical();
        return;
    }
    String scratch;
    if (NamesEqual(ArgText(v, scratch), u"On")) app::MakeCritical(app::kCriticalMessageCheckInterval);
    else app::EndCritical();
}

void FnThread(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    String scratch;
    StringView sub = ArgOmitted(params, count, 0) ? StringView() : ArgText(*params[0], scratch);
    bool has1 = !ArgOmitted(params, count, 1), has2 = !ArgOmitted(params, count, 2);
    if (NamesEqual(sub, u"Priority")) {
        app::CurrentControl().priority = has1 ? ClampInt(ArgInteger(*params[1])) : 0;
    } else if (NamesEqual(sub, u"Interrupt")) {
        app::SchedulerState& s = app::Scheduler();
        if (has1) s.uninterruptibleTime = ClampInt(ArgInteger(*params[1]));
        if (has2) s.uninterruptibleLineCount = ClampInt(ArgInteger(*params[2]));
    } else if (NamesEqual(sub, u"NoTimers")) {
        app::CurrentRecord().settings.allowTimers = has1 && ArgInteger(*params[1]) == 0;
    }
}

void FnPause(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    if (ArgOmitted(params, count, 0)) {
        if (app::Extensions().clearHotkeyRunAgain) app::Extensions().clearHotkeyRunAgain();
        SetPaused(app::CurrentControl(), true);
        return;
    }
    const Value& v = *params[0];
    int64_t n = IsNumeric(v) ? ArgInteger(v) : 2;
    if (n < -1 || n > 1 || (v.IsFloat() && double(n) != v.flt())) {
        RaiseParamError(result, 1, v);
        return;
    }
    // 1, 0 and -1 act on the thread this one interrupted, if there is one.
    if (app::ThreadCount() < 2 || app::CurrentDepth() < 1) return;
    app::ThreadControl& under = app::ControlAt(app::CurrentDepth() - 1);
    SetPaused(under, n == -1 ? !under.isPaused : n == 1);
}

void FnSuspend(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    int64_t n = -1;
    if (!ArgOmitted(params, count, 0)) {
        const Value& v = *params[0];
        n = IsNumeric(v) ? ArgInteger(v) : 2;
        if (n < -1 || n > 1) {
            RaiseParamError(result, 1, v);
            return;
        }
    }
    app::SetHotkeysSuspended(n == -1 ? !app::HotkeysSuspended() : n == 1);
}

void FnPersistent(ResultToken& result, Value** params, int count, int) {
    bool on = ArgOmitted(params, count, 0) ? true : ValueTruth(*params[0]);
    result.SetInt(app::SetPersistentFlag(on) ? 1 : 0);
}

}  // namespace tdw::lib
