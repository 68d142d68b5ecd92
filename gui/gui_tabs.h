// Tab controls: which page each control belongs to and showing the selected page's controls.
#pragma once

namespace tdw::gui {

class GuiType;
class GuiControlType;

// Shows the controls of the selected page of `tab` and hides those of its other pages.
void ShowTabPage(GuiType* gui, GuiControlType* tab);
// Before the first Show: every tab control shows its selected page.
void FinaliseTabs(GuiType* gui);
// The page rectangle of a tab control in the Gui's client coordinates.
void TabPageOrigin(GuiType* gui, GuiControlType* tab, int& x, int& y);

}  // namespace tdw::gui
