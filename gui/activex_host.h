// Hosting ActiveX controls through the system's ATL container window class.
#pragma once
#include "exec/value.h"

namespace tdw::gui {

class GuiControlType;

// Loads the system ATL library by its full path and registers its container class.
bool EnsureActiveXHost();
// Creates the object named by a ProgID, CLSID or URL inside the control's container.
bool CreateActiveXObject(GuiControlType* ctrl, StringView name);
// The hosted object's IDispatch (a new reference), or null.
struct IDispatch* ActiveXDispatch(GuiControlType* ctrl);

}  // namespace tdw::gui
