// Per-line bookkeeping before each line: the periodic event check, the uninterruptible line
// count, the pause wait and the line history. The common case (no check due, interruptible,
// not paused) is inline: a clock read, two comparisons and the history entry.
#pragma once
#include <cstdint>
#include "app/line_history.h"
#include "app/line_tick.h"
#include "app/thread_stack.h"

namespace tdw {
struct Line;
}

namespace tdw::app {

// The rarer steps: the event check, counting lines while uninterruptible, the pause wait.
void BeforeLineSlowSteps(bool checkDue);

// The caller makes the line current.
inline void BeforeEachLine(const Line* line) {
    ThreadRecord& rec = CurrentRecord();
    ThreadControl& ctl = CurrentControl();
    uint64_t now = LineTick();
    int interval = rec.settings.messageCheckInterval;
    // A zero or negative interval (Critical -1) checks before every line.
    bool checkDue = interval <= 0 || now - rec.lastMessageCheck > uint64_t(interval);
    if (checkDue || !ctl.mayBeInterrupted || ctl.isPaused) [[unlikely]]
        BeforeLineSlowSteps(checkDue);
    if (rec.settings.listLines) RecordLine(line, now);
}

}  // namespace tdw::app
