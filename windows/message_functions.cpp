// PostMessage (id 0) and SendMessage (id 1): (Msg, wParam, lParam, Control, WinTitle,
// WinText, ExcludeTitle, ExcludeText [, Timeout]).
#include "lib/arg_values.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
// A message parameter: a number as it is, a string as the address of its text, an object
// as its Ptr property.
bool MessageParam(ResultToken& result, Value** p, int count, int index, Value& keep, uintptr_t& out) {
    out = 0;
    if (lib::ArgOmitted(p, count, index)) return true;
    keep = Resolve(*p[index]);
    if (keep.IsObject()) {
        ResultToken r;
        if (InvokeValueOrFail(r, keep, kInvokeGet, u"Ptr", nullptr, 0) != ExecResult::Ok) {
            result.result = ExecResult::Fail;
            return false;
        }
        out = uintptr_t(ValueToInteger(Resolve(r.value)));
        return true;
    }
    Value n;
    if (ValueToNumber(keep, n)) {
        out = uintptr_t(ValueToInteger(n));
        return true;
    }
    out = uintptr_t(keep.text().data());
    return true;
}
}  // namespace

void FnPostSendMessage(ResultToken& result, Value** p, int count, int id) {
    int64_t msg;
    if (!lib::IntegerArg(result, p, count, 0, msg)) return;
    Value keepW, keepL;
    uintptr_t wParam, lParam;
    if (!MessageParam(result, p, count, 1, keepW, wParam) || !MessageParam(result, p, count, 2, keepL, lParam)) return;
    HWND target;
    if (!ControlArg(result, p, count, 3, 4, target)) return;
    if (id == 0) {
        if (!PostMessageW(target, UINT(msg), WPARAM(wParam), LPARAM(lParam))) return RaiseLastOSError(result);
        return;
    }
    int64_t timeout = 5000;
    if (!lib::IntegerArg(result, p, count, 8, timeout)) return;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(target, UINT(msg), WPARAM(wParam), LPARAM(lParam), SMTO_ABORTIFHUNG,
                             UINT(timeout < 0 ? 0 : timeout), &answer))
        return RaiseLastOSError(result);
    result.SetInt(int64_t(intptr_t(answer)));
}

}  // namespace tdw::windows
