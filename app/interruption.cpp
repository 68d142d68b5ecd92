#include "app/interruption.h"

#include "app/line_tick.h"
#include "app/thread_stack.h"
#include "platform/clock.h"

namespace tdw::app {

SchedulerState& Scheduler() {
    static SchedulerState s;
    return s;
}

uint32_t Tick32() { return uint32_t(platform::TickCount()); }

bool IsInterruptible() {
    SchedulerState& s = Scheduler();
    if (!s.interruptionAllowed || s.menuVisible) return false;
    if (ThreadCount() == 0) return true;
    ThreadControl& ctl = CurrentControl();
    if (!ctl.mayBeInterrupted && ctl.uninterruptibleDuration >= 0 &&
        uint32_t(Tick32() - ctl.startTime) >= uint32_t(ctl.uninterruptibleDuration) && ctl.uninterruptedLineCount != 0)
        ctl.mayBeInterrupted = true;
    return ctl.mayBeInterrupted;
}

void ApplyUninterruptibleRule() {
    SchedulerState& s = Scheduler();
    ThreadRecord& rec = CurrentRecord();
    ThreadControl& ctl = CurrentControl();
    if (rec.settings.isCritical) {
        ctl.mayBeInterrupted = false;
        ctl.uninterruptibleDuration = -1;
    } else if (s.uninterruptibleTime != 0 && s.uninterruptibleLineCount != 0) {
        ctl.mayBeInterrupted = false;
        ctl.uninterruptibleDuration = s.uninterruptibleTime < 0 ? -1 : s.uninterruptibleTime;
        ctl.startTime = Tick32();
    }
    rec.lastMessageCheck = LineTick();
}

void MakeCritical(int interval) {
    ThreadRecord& rec = CurrentRecord();
    ThreadControl& ctl = CurrentControl();
    rec.settings.isCritical = true;
    rec.settings.messageCheckInterval = interval;
    ctl.mayBeInterrupted = false;
    ctl.uninterruptibleDuration = -1;
}

void EndCritical() {
    ThreadRecord& rec = CurrentRecord();
    ThreadControl& ctl = CurrentControl();
    rec.settings.isCritical = false;
    rec.settings.messageCheckInterval = kDefaultMessageCheckInterval;
    ctl.mayBeInterrupted = true;
    ctl.uninterruptibleDuration = 0;
}

void CountUninterruptedLine() {
    ThreadControl& ctl = CurrentControl();
    if (ctl.mayBeInterrupted || CurrentRecord().settings.isCritical) return;
    ++ctl.uninterruptedLineCount;
    int limit = Scheduler().uninterruptibleLineCount;
    if (limit >= 0 && ctl.uninterruptedLineCount > uint32_t(limit)) ctl.mayBeInterrupted = true;
}

}  // namespace tdw::app
