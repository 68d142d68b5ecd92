/*
 * Takes the script from an exit request to the end of the process. ExitApp runs the exit
 * callbacks, and one that returns true can call the exit off; otherwise Terminate releases script
 * objects, runs the registered cleanups, flushes output and ends the process. The scheduler flags
 * exiting and terminating mark how far this has got, so a request made during either stage does
 * not start that stage again.
 */
#include "app/exit_sequence.h"

#include <cstdio>
#include <vector>

#include "app/interruption.h"
#include "app/process_end.h"
#include "app/thread_launch.h"
#include "loader/func_def.h"
#include "loader/script.h"
#include "objects/value_util.h"

namespace tdw::app {

namespace {

int g_exitCode = 0;

// A function-local static, so static initialisers in other source files can register before this
// file's own globals are built.
std::vector<void (*)()>& Cleanups() {
    static std::vector<void (*)()> list;
    return list;
}

// Each value is detached from its variable before it is released, so a __Delete that runs
// meanwhile never sees a half-released variable.
void ReleaseVariables(const VarList& vars) {
    for (Var* v : vars.items()) {
        if (!v || v->type == VarType::Forward || v->type == VarType::BuiltIn) continue;
        // Numbers and strings keep their values, so a __Delete that runs during the release can
        // still read them.
        if (!v->value.IsObject()) continue;
        // old lets go of the object at the end of each pass, when the variable is already marked
        // unset.
        Value old;
        old.Swap(v->value);
        v->attrs |= kAttrUnset;
    }
}

void ReleaseScriptObjects() {
    ReleaseVariables(g_script.globals);
    for (FuncDef* f : g_script.functions)
        if (f) ReleaseVariables(f->statics);
}

// The callback list call rule: in order, a fresh thread record for each after the first,
// stopping at the first that returns true or fails. True when one returned true.
bool RunExitCallbacks(ExitReason reason, int exitCode) {
    CallbackList& list = ExitCallbacks();
    CallbackList::Walk walk(list);
    bool first = true;
    while (walk.Next()) {
        CallbackList::Entry* e = walk.Current();
        if (!e) continue;
        if (!first) ReinitThread(0);
        first = false;
        Value reasonText(ExitReasonText(reason));
        Value code{int64_t(exitCode)};
        Value* params[2] = {&reasonText, &code};
        ResultToken result;
        ExecResult r = CallCallback(result, e->callback, params, 2);
        // A failed callback ends the walk but does not stop the exit: false lets ExitApp go on.
        if (r == ExecResult::Fail || r == ExecResult::FatalError) return false;
        if (r == ExecResult::ThreadExit) return false;
        if (ValueTruth(result.value)) return true;
    }
    return false;
}

}  // namespace

StringView ExitReasonText(ExitReason reason) {
    switch (reason) {
        case ExitReason::kNone: return u"";
        case ExitReason::kClose:
        case ExitReason::kCritical:
        case ExitReason::kOutOfMemory: return u"Close";
        case ExitReason::kError: return u"Error";
        case ExitReason::kLogoff: return u"Logoff";
        case ExitReason::kShutdown: return u"Shutdown";
        case ExitReason::kMenu: return u"Menu";
        case ExitReason::kExit: return u"Exit";
        case ExitReason::kReload: return u"Reload";
        case ExitReason::kSingle: return u"Single";
    }
    return u"";
}

CallbackList& ExitCallbacks() {
    static CallbackList list;
    return list;
}

void ResetExitCode() { g_exitCode = 0; }

void AddExitCleanup(void (*cleanup)()) { Cleanups().push_back(cleanup); }

ExecResult ExitApp(ExitReason reason, int exitCode) {
    SchedulerState& s = Scheduler();
    if (s.terminating) {
        // An ExitApp from a __Delete while global objects are being released.
        g_exitCode = exitCode;
        return ExecResult::ThreadExit;
    }
    bool internal = reason == ExitReason::kCritical || reason == ExitReason::kOutOfMemory;
    // An ExitApp called inside an exit callback finds exiting set and goes straight to Terminate.
    if (!ExitCallbacks().empty() && !s.exiting) {
        bool started = StartThread(0, /*force=*/true);
        s.interruptionAllowed = false;
        s.exiting = true;
        bool refused = RunExitCallbacks(reason, exitCode);
        // Critical and out-of-memory exits run the callbacks but ignore a refusal.
        if (refused && !internal) {
            s.interruptionAllowed = true;
            if (started) EndThread(/*checkPersistence=*/false);
            s.exiting = false;
            return ExecResult::ThreadExit;
        }
    }
    Terminate(exitCode, reason == ExitReason::kOutOfMemory);
}

void Terminate(int exitCode, bool outOfMemory) {
    SchedulerState& s = Scheduler();
    if (!s.terminating) {
        s.terminating = true;
        g_exitCode = exitCode;
        s.interruptionAllowed = false;
        // Releasing objects can run __Delete, which is script code that may need memory.
        if (!outOfMemory) {
            ThreadControl& ctl = CurrentControl();
            if (ctl.isPaused) {
                ctl.isPaused = false;
                if (s.pausedThreadCount > 0) --s.pausedThreadCount;
            }
            ReleaseScriptObjects();
        }
        std::vector<void (*)()> cleanups;
        // Swapped out first, so a cleanup that registers another does not change the list being
        // walked; the new one does not run.
        cleanups.swap(Cleanups());
        for (auto c : cleanups) c();
    }
    std::fflush(nullptr);
    // Uses g_exitCode, not the parameter: an ExitApp with 5 from a __Delete during the release
    // replaces an earlier 0.
    EndProcess(g_exitCode);
}

}  // namespace tdw::app
