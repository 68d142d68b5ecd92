#include "gui/gui_tabs.h"
#include <windows.h>
#include <commctrl.h>
#include "gui/gui_type.h"

namespace tdw::gui {

void ShowTabPage(GuiType* gui, GuiControlType* tab) {
    int page = int(SendMessageW(tab->hwnd, TCM_GETCURSEL, 0, 0));
    for (GuiControlType* c : gui->controls) {
        if (c->tabControl != tab->tabIndex || !c->hwnd) continue;
        bool show = c->tabPage == page && (GetWindowLongPtrW(tab->hwnd, GWL_STYLE) & WS_VISIBLE);
        ShowWindow(c->hwnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
        EnableWindow(c->hwnd, show && c->storedEnabled);
    }
}

void FinaliseTabs(GuiType* gui) {
    for (GuiControlType* c : gui->controls)
        if (IsTabType(c->type) && c->hwnd) ShowTabPage(gui, c);
}

void TabPageOrigin(GuiType* gui, GuiControlType* tab, int& x, int& y) {
    RECT r;
    GetWindowRect(tab->hwnd, &r);
    MapWindowPoints(nullptr, gui->hwnd, reinterpret_cast<POINT*>(&r), 2);
    SendMessageW(tab->hwnd, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    x = r.left;
    y = r.top;
}

}  // namespace tdw::gui
