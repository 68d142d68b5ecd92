// ListLines, ListVars, ListHotkeys and KeyHistory: with no parameter they show their view
// in the main window; ListLines and KeyHistory with one change a setting instead.
#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/line_history.h"
#include "app/thread_stack.h"
#include "lib/arg_values.h"
#include "lib/thread_functions.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

void ShowOrRaise(ResultToken& result, int kind, StringView name) {
    if (!app::HasWindowsFacilities()) {
        RaiseError(result, ErrorClass::Error, u"This function is only available on Windows.", name);
        return;
    }
    app::ShowDiagnosticView(kind);
}

}  // namespace

void FnListLines(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    if (ArgOmitted(params, count, 0)) {
        ShowOrRaise(result, 1, u"ListLines");
        return;
    }
    ThreadSettings& settings = app::CurrentRecord().settings;
    // The ListLines call itself leaves no trace in the history.
    if (settings.listLines) app::ForgetNewestLine();
    settings.listLines = ValueTruth(*params[0]);
}

void FnListVars(ResultToken& result, Value**, int, int) {
    result.SetEmpty();
    ShowOrRaise(result, 2, u"ListVars");
}

void FnListHotkeys(ResultToken& result, Value**, int, int) {
    result.SetEmpty();
    ShowOrRaise(result, 3, u"ListHotkeys");
}

void FnKeyHistory(ResultToken& result, Value** params, int count, int) {
    result.SetEmpty();
    if (ArgOmitted(params, count, 0)) {
        ShowOrRaise(result, 4, u"KeyHistory");
        return;
    }
    if (app::Extensions().setKeyHistorySize) app::Extensions().setKeyHistorySize(ArgInteger(*params[0]));
}

}  // namespace tdw::lib
