#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/interruption.h"
#include "app/thread_stack.h"
#include "app/ui_refresh.h"

namespace tdw::app {

bool UnderlyingThreadPaused() {
    int depth = CurrentDepth();
    return ThreadCount() >= 2 && depth >= 1 && ControlAt(depth - 1).isPaused;
}

bool HotkeysSuspended() { return Scheduler().suspended; }

void SetHotkeysSuspended(bool on) {
    SchedulerState& s = Scheduler();
    if (s.suspended == on) return;
    s.suspended = on;
    if (Extensions().suspendChanged) Extensions().suspendChanged();
    RefreshPauseSuspendUi();
}

}  // namespace tdw::app
