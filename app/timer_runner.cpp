#include "app/interruption.h"
#include "app/script_timers.h"
#include "app/thread_launch.h"
#include "platform/clock.h"

namespace tdw::app {

bool RunDueTimers() {
    TimerList& list = ScriptTimers();
    if (list.EnabledCount() == 0) return false;
    const SchedulerState& s = Scheduler();
    if (s.pausedThreadCount > 0) return false;
    bool threadRunning = ThreadCount() > 0;
    if (threadRunning && !CurrentRecord().settings.allowTimers) return false;
    if (!BelowThreadLimit()) return false;
    if (!s.interruptionAllowed || s.menuVisible) return false;
    if (threadRunning && !IsInterruptible()) return false;

    // Timers compete with the thread they would interrupt, not with each other.
    const int floor = CurrentControl().priority;
    bool started = false;
    list.BeginWalk();
    uint64_t now = platform::TickCount();
    for (size_t i = list.NextDue(0, now, floor); i < list.size();
         now = platform::TickCount(), i = list.NextDue(i + 1, now, floor)) {
        ScriptTimer* t = list.at(i);
        t->lastRun = now;
        if (t->runOnce) list.Disable(t);
        if (!started) {
            if (!StartThread(t->priority)) break;
            started = true;
        } else {
            ReinitThread(t->priority);
        }
        CurrentControl().currentTimer = t;
        ++t->runningInstances;
        ResultToken result;
        (void)CallCallback(result, t->callback, nullptr, 0);
        --t->runningInstances;
        CurrentControl().currentTimer = nullptr;
        list.FinishRun(t);
        if (Scheduler().terminating) break;
    }
    list.EndWalk();
    if (started) EndThread();
    return started;
}

}  // namespace tdw::app
