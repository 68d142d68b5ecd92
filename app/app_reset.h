// Back to the application layer's state before RunScript, for running many scripts in one
// process (fuzzing). The language core resets itself (exec/core_reset.h); this drops what
// the previous script left in the layer above it: timers, the callback lists, the thread
// stack, the scheduler's flags, the line history, persistence and the exit code.
#pragma once

namespace tdw::app {

void ResetAppForNextScript();

}  // namespace tdw::app
