// Built-in functions of the Gui family: GuiFromHwnd and GuiCtrlFromHwnd.
#pragma once
#include "exec/value.h"

namespace tdw::gui {

// GuiFromHwnd(Hwnd [, RecurseParent]): the Gui owning that window, or "".
void FnGuiFromHwnd(ResultToken& result, Value** params, int count, int id);
// GuiCtrlFromHwnd(Hwnd): the control object of that window, or "".
void FnGuiCtrlFromHwnd(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::gui
