#include "gui/gui_list.h"
#include <algorithm>
#include "gui/gui_type.h"

namespace tdw::gui {

namespace {
std::vector<GuiType*>& List() {
    static std::vector<GuiType*> list;
    return list;
}
}  // namespace

void LinkGui(GuiType* g) { List().push_back(g); }

void UnlinkGui(GuiType* g) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), g), l.end());
}

const std::vector<GuiType*>& AllGuis() { return List(); }

bool AnyGuiVisible() {
    for (GuiType* g : List())
        if (g->hwnd && IsWindowVisible(g->hwnd)) return true;
    return false;
}

}  // namespace tdw::gui
