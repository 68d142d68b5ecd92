// Back to the state before RunScript, for running many scripts in one process. The loaded
// form of the previous script is dropped (not freed); the values its variables held are
// released. The previous run may have been abandoned mid-way (its process end skipped the
// frames in between). The application layer resets its own state (app/app_reset.h).
#pragma once

namespace tdw {

void ResetCoreForNextScript();

// Parts kept by single files.
void ResetClassPlaceholders();  // loader/class_defs.cpp
void ResetOnErrorCallbacks();   // exec/on_error.cpp
void ResetCapturedFrames();     // exec/user_func.cpp
void ResetBuiltInVarState();    // exec/builtin_vars.cpp

}  // namespace tdw
