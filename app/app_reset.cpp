#include "app/app_reset.h"

#include "app/callback_list.h"
#include "app/clipboard_callbacks.h"
#include "app/exit_sequence.h"
#include "app/interruption.h"
#include "app/line_history.h"
#include "app/message_monitors.h"
#include "app/persistence.h"
#include "app/script_timers.h"
#include "app/thread_stack.h"

namespace tdw::app {

void ResetAppForNextScript() {
    // Callbacks first: releasing them may run __Delete, which still needs a thread record.
    // A run that ended inside a callback left its walk of the list behind.
    for (CallbackList* list : {&ExitCallbacks(), &ClipboardCallbacks(), &MessageMonitors()}) list->ForgetWalks();
    ScriptTimers().Clear();
    ExitCallbacks().Clear();
    ClipboardCallbacks().Clear();
    SetClipboardListening(false);
    MessageMonitors().Clear();
    ResetThreadStackForTests();
    Scheduler() = SchedulerState{};
    ClearLineHistory();
    SetPersistentFlag(false);
    ResetExitCode();
}

}  // namespace tdw::app
