#include "app/app_hooks.h"
#include "app/interruption.h"
#include "app/line_history.h"
#include "app/message_pump.h"
#include "app/thread_stack.h"
#include "platform/clock.h"

namespace tdw::app {

void BeforeEachLine(const Line* line) {
    uint64_t now = platform::TickCount();
    {
        ThreadRecord& rec = CurrentRecord();
        int interval = rec.settings.messageCheckInterval;
        // A zero or negative interval (Critical -1) checks before every line.
        if (interval <= 0 || now - rec.lastMessageCheck > uint64_t(interval)) {
            CheckForEvents();
            CurrentRecord().lastMessageCheck = platform::TickCount();
        }
    }
    CountUninterruptedLine();
    while (CurrentControl().isPaused) Pump(kDurationUnspecified, PumpMode::kReturn);
    if (CurrentRecord().settings.listLines) RecordLine(line, now);
}

}  // namespace tdw::app
