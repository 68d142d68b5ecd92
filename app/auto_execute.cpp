/*
 * Runs the script's opening section inside the first pseudo-thread, then either exits or hands the
 * process to the message pump. The thread stack has to be allocated before that thread begins. The
 * section's result decides the exit reason and code.
 */
#include "app/app_hooks.h"
#include "app/exit_sequence.h"
#include "app/interruption.h"
#include "app/main_window_timers.h"
#include "app/message_pump.h"
#include "app/persistence.h"
#include "app/thread_stack.h"
#include "loader/script.h"

namespace tdw::app {

int RunAutoExecute(SectionRunner runSection) {
    if (!AllocateThreadStack(g_script.maxThreads)) return 2;
    StartInterruptibilityTimer();
    SchedulerState& s = Scheduler();
    BeginAutoExecuteThread();
    ExecResult result = ExecResult::Ok;
    if (g_script.firstLine && runSection) {
        ThreadControl& ctl = CurrentControl();
        ctl.mayBeInterrupted = false;
        ctl.startTime = Tick32();
        ctl.uninterruptibleDuration = 100;
        s.autoExecuteRunning = true;
        result = runSection();
        s.autoExecuteRunning = false;
    }
    EndAutoExecuteThread();
    // From here on, hiding the last window or ending the last thread may end the script.
    s.startupDone = true;
    bool failed = result == ExecResult::Fail || result == ExecResult::FatalError;
    // ExitApp returns when an exit callback refuses, and the pump then keeps the script running.
    if (!IsPersistent()) (void)ExitApp(failed ? ExitReason::kError : ExitReason::kExit, failed ? 2 : 0);
    Pump(10, PumpMode::kIdle);
    return 0;
}

}  // namespace tdw::app
