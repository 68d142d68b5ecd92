// SetTimer, OnMessage, OnExit and OnClipboardChange: the functions that hand a callback over
// to be called later.
#include <climits>

#include "app/app_hooks.h"
#include "app/clipboard_callbacks.h"
#include "app/exit_sequence.h"
#include "app/message_monitors.h"
#include "app/script_timers.h"
#include "app/thread_stack.h"
#include "exec/call_callback.h"
#include "lib/arg_values.h"
#include "lib/thread_functions.h"
#include "objects/iobject.h"
#include "objects/value_util.h"
#include "platform/clock.h"

namespace tdw::lib {

namespace {

// The callback object of parameter `index`, or null after raising the type error.
IObject* CallbackArg(ResultToken& result, Value** params, int count, int index) {
    if (!ArgOmitted(params, count, index))
        if (IObject* obj = ObjectOf(*params[index])) return obj;
    Value none;
    RaiseArgTypeError(result, index + 1, u"object", ArgOmitted(params, count, index) ? none : *params[index]);
    return nullptr;
}

bool Validate(ResultToken& result, IObject* callback, int paramCount) {
    ExecResult r = ValidateCallback(callback, paramCount);
    if (r == ExecResult::Ok) return true;
    Raise(result, r);
    return false;
}

// An optional number parameter; false after raising the "Number" type error.
bool OptionalNumber(ResultToken& result, Value** params, int count, int index, std::optional<int64_t>& out) {
    if (ArgOmitted(params, count, index)) return true;
    const Value& v = *params[index];
    if (ArgNumberKind(v) == TokenKind::String) {
        RaiseArgTypeError(result, index + 1, u"Number", v);
        return false;
    }
    out = ArgInteger(v);
    return true;
}

void RaiseWindowsOnly(ResultToken& result, StringView name) {
    RaiseError(result, ErrorClass::Error, u"This function is only available on Windows.", name);
}

}  // namespace

void FnSetTimer(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    IObject* callback = nullptr;
    if (ArgOmitted(params, count, 0)) {
        app::ScriptTimer* own = app::CurrentControl().currentTimer;
        if (!own) {
            RaiseError(result, ErrorClass::ValueError, u"Parameter #1 must not be blank in this case.");
            return;
        }
        callback = own->callback;
    } else {
        callback = CallbackArg(result, params, count, 0);
        if (!callback || !Validate(result, callback, 0)) return;
    }
    app::TimerRequest request;
    if (!OptionalNumber(result, params, count, 1, request.period)) return;
    if (!OptionalNumber(result, params, count, 2, request.priority)) return;
    // Keep the callback alive through Set even if it was only held by the timer.
    callback->AddRef();
    app::ScriptTimers().Set(callback, request, platform::TickCount());
    callback->Release();
}

void FnOnExit(ResultToken& result, Value** params, int count, int id) {
    result.SetEmpty();
    if (id == 1 && !app::HasWindowsFacilities()) {
        RaiseWindowsOnly(result, u"OnClipboardChange");
        return;
    }
    IObject* callback = CallbackArg(result, params, count, 0);
    if (!callback) return;
    const int paramCount = id == 1 ? 1 : 2;
    if (!Validate(result, callback, paramCount)) return;
    int64_t mode = 1;
    if (!ArgOmitted(params, count, 1)) {
        const Value& v = *params[1];
        mode = ArgNumberKind(v) == TokenKind::String ? 2 : ArgInteger(v);
        if (mode < -1 || mode > 1) {
            RaiseParamError(result, 2, v);
            return;
        }
    }
    app::CallbackList& list = id == 1 ? app::ClipboardCallbacks() : app::ExitCallbacks();
    long at = list.Find(callback);
    if (mode == 0) {
        if (at >= 0) list.Remove(size_t(at));
    } else if (at < 0) {
        app::CallbackList::Entry e;
        e.callback = callback;
        if (mode < 0) list.Insert(0, e);
        else list.Append(e);
    }
    if (id == 1) app::SetClipboardListening(!list.empty());
}

void FnOnMessage(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    if (!app::HasWindowsFacilities()) {
        RaiseWindowsOnly(result, u"OnMessage");
        return;
    }
    const Value& msgValue = *params[0];
    if (ArgNumberKind(msgValue) == TokenKind::String) {
        RaiseArgTypeError(result, 1, u"Integer", msgValue);
        return;
    }
    IObject* callback = CallbackArg(result, params, count, 1);
    if (!callback) return;
    std::optional<int64_t> maxThreads;
    if (!OptionalNumber(result, params, count, 2, maxThreads)) return;
    // Removing needs no validation: the callback may no longer fit the monitor's call.
    if (!(maxThreads && *maxThreads == 0) && !Validate(result, callback, 4)) return;
    app::SetMessageMonitor(uint32_t(ArgInteger(msgValue)), callback, maxThreads.has_value(), maxThreads.value_or(1));
}

}  // namespace tdw::lib
