#include "app/thread_launch.h"

#include "app/exit_sequence.h"
#include "app/interruption.h"
#include "app/persistence.h"
#include "objects/invoke_util.h"

namespace tdw::app {

bool CanLaunchThread(int priority) {
    return IsInterruptible() && BelowThreadLimit() && priority >= CurrentControl().priority;
}

namespace {
bool ShouldExitWhenIdle() {
    const SchedulerState& s = Scheduler();
    return ThreadCount() == 0 && s.startupDone && !s.exiting && !s.terminating && !IsPersistent();
}
}  // namespace

void EndThread(bool checkPersistence) {
    PopThread();
    if (checkPersistence && ShouldExitWhenIdle()) (void)ExitApp(ExitReason::kExit, 0);
}

void RecheckPersistence() {
    if (ShouldExitWhenIdle()) (void)ExitApp(ExitReason::kExit, 0);
}

ExecResult CallCallback(ResultToken& result, IObject* callback, Value** params, int count) {
    // The list holding the callback may drop it while it runs.
    callback->AddRef();
    ExecResult r = CallFunction(result, callback, params, count);
    callback->Release();
    result.result = r;
    return r;
}

}  // namespace tdw::app
