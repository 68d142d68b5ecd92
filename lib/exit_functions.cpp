// ExitApp, Exit, Reload and Edit.
#include <climits>

#include "app/app_hooks.h"
#include "app/exit_sequence.h"
#include "lib/arg_values.h"
#include "lib/thread_functions.h"

namespace tdw::lib {

void FnExitApp(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    int64_t code = ArgOmitted(params, count, 0) ? 0 : ArgInteger(*params[0]);
    int exitCode = code > INT_MAX ? INT_MAX : code < INT_MIN ? INT_MIN : int(code);
    // Returns only when an OnExit callback refused: this thread then stops as if by Exit.
    result.result = app::ExitApp(app::ExitReason::kExit, exitCode);
}

void FnExit(ResultToken& result, Value**, int, int) {
    result.SetEmpty();
    result.result = ExecResult::ThreadExit;
}

void FnReload(ResultToken& result, Value**, int, int) {
    result.SetEmpty();
    if (!app::HasWindowsFacilities()) {
        RaiseError(result, ErrorClass::Error, u"This function is only available on Windows.", u"Reload");
        return;
    }
    app::ReloadScript();
}

// The script is compiled into the program: there is nothing to edit.
void FnEdit(ResultToken& result, Value**, int, int) { result.SetEmpty(); }

}  // namespace tdw::lib
