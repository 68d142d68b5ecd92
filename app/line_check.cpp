#include "app/line_check.h"

#include "app/interruption.h"
#include "app/message_pump.h"

namespace tdw::app {

void BeforeLineSlowSteps(bool checkDue) {
    if (checkDue) {
        CheckForEvents();
        CurrentRecord().lastMessageCheck = LineTick();
    }
    if (!CurrentControl().mayBeInterrupted) CountUninterruptedLine();
    while (CurrentControl().isPaused) Pump(kDurationUnspecified, PumpMode::kReturn);
}

}  // namespace tdw::app
