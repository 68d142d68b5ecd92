// Control notifications (commands, notify messages, scrolls) turned into control events.
#pragma once
#include <windows.h>

namespace tdw::gui {

class GuiControlType;

// A WM_COMMAND from the control with its notification code: queues its OnCommand
// handlers and its events. True when `result` is the message's result.
bool ControlCommand(GuiControlType* ctrl, int code, LRESULT& result);
// A WM_NOTIFY from the control.
bool ControlNotify(GuiControlType* ctrl, NMHDR* nm, LRESULT& result);
// WM_HSCROLL/WM_VSCROLL from a slider or up-down control.
void ControlScroll(GuiControlType* ctrl, int code);
// The item of a context menu over the control (list view row, tree item, list box item).
int ContextMenuItem(GuiControlType* ctrl, POINT screenPt, bool fromMouse);

}  // namespace tdw::gui
