// Adding a control to a Gui: options, position, natural size, the window and its items.
#pragma once
#include "exec/value.h"
#include "gui/control_options_parse.h"

namespace tdw::gui {

class GuiType;
class GuiControlType;

// Gui.Add / Gui.Add<Type>: `text` is the third argument (text, an Array, or omitted).
// On success the result holds the new control object.
// `textParam` is the argument number of `text`, for the error message.
ExecResult AddControl(GuiType* gui, CtrlType type, StringView options, const Value& text, int textParam,
                      ResultToken& result);

// Applies an option text to an existing control (the Opt member).
ExecResult ApplyControlOpt(GuiControlType* ctrl, StringView options);

// Sets a control's font from the font cache and remembers it.
void SetControlFont(GuiControlType* ctrl, int fontIndex);

// Appends the items of an Array to a list control (DDL, ComboBox, ListBox, Tab).
ExecResult AddListItems(GuiControlType* ctrl, const Value& items);

}  // namespace tdw::gui
