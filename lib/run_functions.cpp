#include "lib/run_functions.h"
#include "lib/arg_values.h"
#include "lib/run_credentials.h"
#include "lib/run_launcher.h"
#include "lib/run_platform.h"

namespace tdw::lib {

namespace {

// Reads Run's parameters into a request; false when one was unusable (already raised).
bool ReadRequest(ResultToken& result, Value** params, int count, LaunchRequest& req) {
    String scratch;
    StringView text;
    if (!TextArg(result, params, count, 0, scratch, text)) return false;
    req.target = String(text);
    if (!TextArg(result, params, count, 1, scratch, text)) return false;
    req.workingDir = String(text);
    if (!TextArg(result, params, count, 2, scratch, text)) return false;
    req.show = ParseShowMode(text);
    req.pidOutput = ArgOmitted(params, count, 3) ? nullptr : params[3];
    return true;
}

bool RequireLauncher(ResultToken& result, const char16_t* name) {
    if (run::Available()) return true;
    RaiseError(result, ErrorClass::Error, u"This function is only available on Windows.", name);
    return false;
}

}  // namespace

void FnRun(ResultToken& result, Value** params, int count, int) {
    if (!RequireLauncher(result, u"Run")) return;
    LaunchRequest req;
    if (!ReadRequest(result, params, count, req)) return;
    LaunchOutcome outcome;
    ExecResult r = Launch(req, outcome);
    if (r != ExecResult::Ok) return Raise(result, r);
    result.SetEmpty();
}

void FnRunWait(ResultToken& result, Value** params, int count, int) {
    if (!RequireLauncher(result, u"RunWait")) return;
    LaunchRequest req;
    if (!ReadRequest(result, params, count, req)) return;
    req.wantProcessHandle = true;
    LaunchOutcome outcome;
    ExecResult r = Launch(req, outcome);
    if (r != ExecResult::Ok) return Raise(result, r);
    result.SetEmpty();
    if (!outcome.processHandle) return;
    uint32_t code = run::WaitForProcess(outcome.processHandle);
    run::CloseProcess(outcome.processHandle);
    result.SetInt(int64_t(code));
}

void FnRunAs(ResultToken& result, Value** params, int count, int) {
    run::Credentials& stored = run::StoredCredentials();
    stored.Clear();
    String scratch;
    StringView text;
    run::SecretText* slots[3] = {&stored.user, &stored.password, &stored.domain};
    for (int i = 0; i < 3; ++i) {
        if (!TextArg(result, params, count, i, scratch, text)) {
            stored.Clear();
            return;
        }
        slots[i]->Assign(text);
        // The argument's own text may live on in the script; our scratch copy does not.
        for (char16_t& c : scratch) c = 0;
    }
    result.SetEmpty();
}

}  // namespace tdw::lib
