// The Value and Text of controls, by type, and selecting items of list controls.
#pragma once
#include <windows.h>
#include <optional>
#include "exec/value.h"

namespace tdw::gui {

class GuiControlType;

ExecResult GetControlValue(GuiControlType* c, ResultToken& result);
ExecResult SetControlValue(GuiControlType* c, const Value& v);
ExecResult GetControlText(GuiControlType* c, ResultToken& result);
ExecResult SetControlText(GuiControlType* c, StringView text);
// The value Submit stores for the control; false when the type submits nothing.
bool SubmitValue(GuiControlType* c, Value& out);
// Selects an item by 1-based position or by text. `raise`: an unknown item is an error.
ExecResult ChooseItem(GuiControlType* c, const Value& which, bool raise);
// Deletes item n (1-based), or every item when n is omitted.
ExecResult DeleteListItem(GuiControlType* c, const Value& n, bool given);
// Loads a picture file into a Pic control (icon number for icon files and executables).
bool LoadPicture(GuiControlType* c, StringView file, int iconNumber, std::optional<int> w, std::optional<int> h);
// The window text of any window.
String WindowText(HWND hwnd);

}  // namespace tdw::gui
