#include "gui/gui_errors.h"

namespace tdw::gui {

bool ContinueAfterOptionError(StringView word) {
    return ThrowError(ErrorClass::ValueError, u"Invalid option.", word) == ExecResult::Ok;
}

bool ContinueAfterNotSupported(StringView word) {
    return ThrowError(ErrorClass::Error, u"Not supported for this control type.", word) == ExecResult::Ok;
}

ExecResult NoWindowError() { return ThrowError(ErrorClass::Error, u"Gui has no window."); }
ExecResult ControlDestroyedError() { return ThrowError(ErrorClass::Error, u"The control is destroyed."); }
ExecResult InvalidUsageError() { return ThrowError(ErrorClass::Error, u"Invalid usage."); }
ExecResult NotSupportedError() { return ThrowError(ErrorClass::Error, u"Not supported for this control type."); }
ExecResult FailedError() { return ThrowError(ErrorClass::Error, u"Failed"); }

}  // namespace tdw::gui
