// WinExist and WinActive as built-in functions.
#include "lib/arg_values.h"
#include "windows/window_functions.h"
#include "windows/window_params.h"

namespace tdw::windows {

void FnWinExistActive(ResultToken& result, Value** p, int count, int id) {
    WindowParams wp;
    if (ReadWindowParams(p, count, 0, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    HWND found = nullptr;
    ExecResult outcome;
    if (id == 1) {
        outcome = WinActive(wp, CurrentMatchSettings(), true, found);
    } else {
        SearchRequest req;
        req.settings = CurrentMatchSettings();
        req.updateLastFound = true;
        outcome = WinExist(wp, req, found);
    }
    if (outcome != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    result.SetInt(int64_t(uintptr_t(found)));
}

}  // namespace tdw::windows
