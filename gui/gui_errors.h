// The errors the Gui raises, in one place so every member words them the same way.
#pragma once
#include "exec/errors.h"
#include "exec/value.h"

namespace tdw::gui {

// "Invalid option." with the word; true when the user chose to continue past it.
bool ContinueAfterOptionError(StringView word);
// "Not supported for this control type." (continuable like an option error).
bool ContinueAfterNotSupported(StringView word);

ExecResult NoWindowError();          // "Gui has no window."
ExecResult ControlDestroyedError();  // "The control is destroyed."
ExecResult InvalidUsageError();      // "Invalid usage."
ExecResult NotSupportedError();      // "Not supported for this control type."
ExecResult FailedError();            // "Failed"

}  // namespace tdw::gui
