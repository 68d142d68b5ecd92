// The exit sequence: OnExit callbacks (which may refuse), then termination.
#pragma once
#include "app/callback_list.h"
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw::app {

enum class ExitReason {
    kNone,      // ""
    kClose,     // the window was closed, WM_QUIT
    kError,
    kLogoff,
    kShutdown,
    kMenu,
    kExit,
    kReload,
    kSingle,
    kCritical,     // a critical error: reported to OnExit as "Close", cannot be refused
    kOutOfMemory,  // as kCritical, and nothing more is freed
};

// The text OnExit callbacks receive.
StringView ExitReasonText(ExitReason reason);

// Runs the exit sequence. Returns only when an OnExit callback refused the exit; the
// caller's thread then stops as if by Exit, so the result is ThreadExit. While the process
// is already terminating, the code is recorded and ThreadExit returned.
ExecResult ExitApp(ExitReason reason, int exitCode);

// Ends the process without callbacks: releases global and static objects, runs the exit
// cleanups, destroys the main window, flushes the output streams.
[[noreturn]] void Terminate(int exitCode, bool outOfMemory = false);

// Work to do before the process ends (remove hooks, unregister hotkeys, destroy windows),
// run once in registration order.
void AddExitCleanup(void (*cleanup)());

// The OnExit callbacks.
CallbackList& ExitCallbacks();
// The exit code chosen so far back to 0 (running another script in this process).
void ResetExitCode();

}  // namespace tdw::app
