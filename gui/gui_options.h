// Applying window options to a Gui (its constructor and Opt).
#pragma once
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw::gui {

class GuiType;

// Parses and applies the words in order; bad words raise "Invalid option." or
// "父窗口无效或不存在。", each continuable. Styles of an existing window are updated.
ExecResult ApplyGuiOptions(GuiType* gui, StringView options);

}  // namespace tdw::gui
