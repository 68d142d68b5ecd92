// The native runner's pump: there are no window messages, so the only events are script
// timers. Waiting is done in slices no longer than the main timer's 10 ms period, so
// timers fall due with the same granularity as on Windows.
#include <sched.h>
#include <time.h>

#include <algorithm>

#include "app/message_pump.h"
#include "app/script_timers.h"
#include "platform/clock.h"

namespace tdw::app {

namespace {

void SleepMilliseconds(int64_t ms) {
    if (ms <= 0) return;
    struct timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// How long to wait before looking at the timers again, at most `limit`.
int64_t WaitSlice(int64_t limit) {
    int64_t slice = std::min<int64_t>(limit, 10);
    int64_t untilDue = ScriptTimers().MillisecondsUntilNextDue(platform::TickCount());
    if (untilDue >= 0) slice = std::min(slice, std::max<int64_t>(untilDue, 1));
    return slice;
}

}  // namespace

bool Pump(int duration, PumpMode mode) {
    bool launched = RunDueTimers();
    if (mode == PumpMode::kIdle) {
        for (;;) {
            SleepMilliseconds(WaitSlice(10));
            RunDueTimers();
        }
    }
    if (duration == kDurationUnspecified) {
        // Nothing is ever waiting between timer ticks natively: one slice, then return.
        SleepMilliseconds(WaitSlice(10));
        return RunDueTimers() || launched;
    }
    if (duration == 0) {
        sched_yield();
        return launched;
    }
    if (duration < 0) return launched;
    uint64_t end = platform::TickCount() + uint64_t(duration);
    for (;;) {
        uint64_t now = platform::TickCount();
        if (now >= end) break;
        SleepMilliseconds(WaitSlice(int64_t(end - now)));
        if (RunDueTimers()) launched = true;
    }
    return launched;
}

void CheckForEvents() { RunDueTimers(); }

}  // namespace tdw::app
