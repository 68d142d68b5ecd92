#include "gui/gui_type.h"
#include "app/thread_launch.h"
#include "exec/text_compare.h"
#include "gui/control_options_parse.h"
#include "gui/font_cache.h"
#include "gui/gui_classes.h"
#include "gui/gui_list.h"
#include "gui/option_words_parse.h"
#include "gui/window_options_parse.h"

namespace tdw::gui {

GuiControlType::GuiControlType(GuiType* g, CtrlType t, Object* prototype) : Object(prototype), gui(g), type(t) {}

GuiControlType::~GuiControlType() {
    if (backBrush) DeleteObject(backBrush);
    for (HICON icon : partIcons)
        if (icon) DestroyIcon(icon);
}

void GuiControlType::Detach() {
    hwnd = nullptr;
    gui = nullptr;
    handlers.Clear();
}

GuiType::GuiType() : Object(GuiPrototype()), style(ws::kGuiDefault) {}

GuiType::~GuiType() {
    DestroyWindowAndControls();
    if (eventSink && eventSink != static_cast<IObject*>(this)) eventSink->Release();
    eventSink = nullptr;
}

int GuiType::Dpi() const { return ScreenDpi(); }
int GuiType::Scale(int n) const { return dpiScale ? MulDivRound(n, Dpi(), 96) : n; }
int GuiType::Unscale(int n) const { return dpiScale ? MulDivRound(n, 96, Dpi()) : n; }

void GuiType::EnsureMargins() {
    if (marginX >= 0 && marginY >= 0) return;
    int h = FontAttrs(font).height;
    if (h == 0) h = -11;
    if (h < 0) h = -h;
    if (marginX < 0) marginX = h * 90 / 96;
    if (marginY < 0) marginY = h * 54 / 96;
    layout.marginX = marginX;
    layout.marginY = marginY;
    if (!layout.hasPrev) {
        layout.sectionX = marginX;
        layout.sectionY = marginY;
    }
}

GuiControlType* GuiType::FindControl(HWND h) const {
    if (!h) return nullptr;
    for (GuiControlType* c : controls)
        if (c->hwnd == h) return c;
    return nullptr;
}

GuiControlType* GuiType::FindControlByName(StringView n) const {
    for (GuiControlType* c : controls)
        if (c->hasName && EqualsNoCase(c->name, n)) return c;
    return nullptr;
}

void GuiType::SetVisibleRef(bool on) {
    if (on == visible) return;
    visible = on;
    if (on) AddRef();
    else Release();  // may delete this Gui: nothing may touch it afterwards
}

void GuiType::DestroyWindowAndControls(bool windowGoing) {
    if (!hwnd) return;
    destroying = true;
    HWND h = hwnd;
    if (statusBar) {
        if (GuiControlType* sb = FindControl(statusBar)) {
            for (HICON icon : sb->partIcons)
                if (icon) DestroyIcon(icon);
            sb->partIcons.clear();
        }
    }
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    hwnd = nullptr;
    if (!windowGoing) {
        ShowWindow(h, SW_HIDE);
        DestroyWindow(h);
    }
    statusBar = nullptr;
    UnlinkGui(this);
    if (backBrush) DeleteObject(backBrush);
    backBrush = nullptr;
    std::vector<GuiControlType*> old;
    old.swap(controls);
    for (GuiControlType* c : old) {
        c->Detach();
        c->Release();
    }
    handlers.Clear();
    destroying = false;
}

}  // namespace tdw::gui
