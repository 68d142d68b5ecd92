// Starting and ending pseudo-threads for events, and calling their callbacks.
#pragma once
#include "app/thread_stack.h"
#include "exec/value.h"

namespace tdw::app {

// Whether an event of this priority may start a thread now: interruptible, below the
// thread limit, and not of lower priority than the running thread.
bool CanLaunchThread(int priority);

// Pops the running pseudo-thread; ending the last one exits the script (reason "Exit",
// code 0) when start-up is over and nothing keeps it alive.
void EndThread(bool checkPersistence = true);

// After a window is hidden or destroyed: exits when no pseudo-thread is running and
// nothing keeps the script alive. While a thread runs, the end of the last one decides,
// so a handler that destroys its own window finishes first.
void RecheckPersistence();

// Calls a callback (any callable value) in the running thread; the result code is also
// left in result.result.
ExecResult CallCallback(ResultToken& result, IObject* callback, Value** params, int count);

}  // namespace tdw::app
