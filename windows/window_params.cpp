#include "windows/window_params.h"
#include "app/message_pump.h"
#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/file_status.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::windows {

ExecResult HandleOf(const Value& raw, bool& isHandle, HWND& hwnd) {
    Value scratch;
    const Value& v = ResolveRef(raw, scratch);
    isHandle = false;
    hwnd = nullptr;
    if (v.IsInteger()) {
        isHandle = true;
        hwnd = HWND(uintptr_t(v.integer()));
        return ExecResult::Ok;
    }
    if (!v.IsObject()) return ExecResult::Ok;
    Value target = v;
    ResultToken r;
    if (InvokeValueOrFail(r, target, kInvokeGet, u"Hwnd", nullptr, 0) != ExecResult::Ok) return ExecResult::Fail;
    isHandle = true;
    hwnd = HWND(uintptr_t(ValueToInteger(Resolve(r.value))));
    return ExecResult::Ok;
}

ExecResult ReadWindowParams(Value** p, int count, int titleAt, int textAt, int excludeTitleAt, int excludeTextAt,
                            WindowParams& out) {
    out = WindowParams{};
    auto text = [&](int at, String& dest) {
        if (at >= 0 && !lib::ArgOmitted(p, count, at)) dest = ValueText(Resolve(*p[at]));
    };
    if (titleAt >= 0 && !lib::ArgOmitted(p, count, titleAt)) {
        if (HandleOf(*p[titleAt], out.isHandle, out.handle) != ExecResult::Ok) return ExecResult::Fail;
        if (!out.isHandle) text(titleAt, out.title);
    }
    text(textAt, out.text);
    text(excludeTitleAt, out.excludeTitle);
    text(excludeTextAt, out.excludeText);
    return ExecResult::Ok;
}

void RaiseWindowNotFound(ResultToken& result) {
    lib::RaiseError(result, ErrorClass::TargetError, u"Target window not found.");
}
void RaiseControlNotFound(ResultToken& result) {
    lib::RaiseError(result, ErrorClass::TargetError, u"Target control not found.");
}

void RaiseLastOSError(ResultToken& result) { lib::Raise(result, lib::RaiseOSError(GetLastError())); }

bool FindTargetWindow(ResultToken& result, const WindowParams& params, HWND& hwnd, bool detectHidden,
                      bool updateLastFound) {
    hwnd = nullptr;
    if (params.isHandle && params.OthersEmpty()) {
        if (IsWindow(params.handle)) {
            hwnd = params.handle;
            return true;
        }
        RaiseWindowNotFound(result);
        return false;
    }
    SearchRequest req;
    req.settings = CurrentMatchSettings();
    if (detectHidden) req.settings.detectHiddenWindows = true;
    req.updateLastFound = updateLastFound;
    if (WinExist(params, req, hwnd) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return false;
    }
    if (!hwnd) {
        RaiseWindowNotFound(result);
        return false;
    }
    return true;
}

bool TargetWindowArg(ResultToken& result, Value** p, int count, int first, HWND& hwnd) {
    WindowParams params;
    if (ReadWindowParams(p, count, first, params) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return false;
    }
    return FindTargetWindow(result, params, hwnd);
}

void SleepThroughPump(int ms) {
    if (ms < 0) return;
    app::Pump(ms, app::PumpMode::kReturn);
}

void ApplyWinDelay() { SleepThroughPump(CurrentThread().settings.winDelay); }
void ApplyControlDelay() { SleepThroughPump(CurrentThread().settings.controlDelay); }

bool IntArg(ResultToken& result, Value** p, int count, int index, int64_t& out) {
    return lib::IntegerArg(result, p, count, index, out);
}

bool StrArg(ResultToken& result, Value** p, int count, int index, String& out) {
    String scratch;
    StringView view;
    if (!lib::TextArg(result, p, count, index, scratch, view)) return false;
    out = String(view);
    return true;
}

}  // namespace tdw::windows
