// Every Gui that has a window, in creation order; and the persistence question the
// application core asks about them.
#pragma once
#include <vector>

namespace tdw::gui {

class GuiType;

void LinkGui(GuiType* g);
void UnlinkGui(GuiType* g);
const std::vector<GuiType*>& AllGuis();

// Whether any Gui window is visible (one of the reasons the script keeps running).
bool AnyGuiVisible();

}  // namespace tdw::gui
