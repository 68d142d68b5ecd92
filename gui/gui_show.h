// Showing, hiding, moving and destroying a Gui window.
#pragma once
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw::gui {

class GuiType;

// Show with the option text; raises "Invalid option." for bad pieces.
ExecResult ShowGui(GuiType* gui, StringView options);
// Hides the window, drops the visible self-reference (the Gui may be gone afterwards) and
// lets the application decide whether the script still has a reason to run.
void HideGui(GuiType* gui);
// Destroy(): the window, its controls, the list entry and the self-reference.
void DestroyGui(GuiType* gui);

// Client size → window size for the Gui's current styles and menu bar.
void ClientToWindowSize(GuiType* gui, int& w, int& h);
// Right-most and bottom-most extents of the visible controls, status bar excluded.
void VisibleControlExtents(GuiType* gui, int& right, int& bottom);
int StatusBarHeight(GuiType* gui);

}  // namespace tdw::gui
