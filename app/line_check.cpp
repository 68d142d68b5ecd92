#include "app/app_hooks.h"
#include "app/interruption.h"
#include "app/line_history.h"
#include "app/line_tick.h"
#include "app/message_pump.h"
#include "app/thread_stack.h"

namespace tdw::app {

namespace {

// The rarer steps: the event check, counting lines while uninterruptible, the pause wait.
void SlowSteps(ThreadRecord& rec, ThreadControl& ctl, uint64_t now, bool checkDue) {
    if (checkDue) {
        CheckForEvents();
        CurrentRecord().lastMessageCheck = LineTick();
    }
    if (!ctl.mayBeInterrupted) CountUninterruptedLine();
    while (CurrentControl().isPaused) Pump(kDurationUnspecified, PumpMode::kReturn);
}

}  // namespace

void BeforeEachLine(const Line* line) {
    ThreadRecord& rec = CurrentRecord();
    ThreadControl& ctl = CurrentControl();
    uint64_t now = LineTick();
    int interval = rec.settings.messageCheckInterval;
    // A zero or negative interval (Critical -1) checks before every line.
    bool checkDue = interval <= 0 || now - rec.lastMessageCheck > uint64_t(interval);
    if (checkDue || !ctl.mayBeInterrupted || ctl.isPaused) SlowSteps(rec, ctl, now, checkDue);
    if (rec.settings.listLines) RecordLine(line, now);
}

}  // namespace tdw::app
