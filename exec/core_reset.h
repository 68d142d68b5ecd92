// Back to the state before RunScript, for running many scripts in one process. The loaded
// form of the previous script is dropped (not freed); the values its variables held are
// released. The application layer resets its own state (thread stack, timers, callbacks).
#pragma once

namespace tdw {

void ResetCoreForNextScript();

// Parts kept by single files.
void ResetClassPlaceholders();  // loader/class_defs.cpp
void ResetOnErrorCallbacks();   // exec/on_error.cpp
void ResetCapturedFrames();     // exec/user_func.cpp
void ResetBuiltInVarState();    // exec/builtin_vars.cpp

}  // namespace tdw
