#include "gui/gui_functions.h"
#include "gui/gui_classes.h"
#include "gui/gui_type.h"
#include "gui/member_args.h"

namespace tdw::gui {

void FnGuiFromHwnd(ResultToken& result, Value** p, int count, int) {
    int64_t h;
    if (!ArgInt(p, count, 0, 0, h)) {
        result.result = ExecResult::Fail;
        return;
    }
    bool recurse = ArgGiven(p, count, 1) && ValueTruth(ArgValue(p, count, 1));
    HWND hwnd = HWND(intptr_t(h));
    GuiType* g = GuiFromWindow(hwnd);
    while (!g && recurse && hwnd) {
        hwnd = GetParent(hwnd);
        g = GuiFromWindow(hwnd);
    }
    if (g) result.Set(Value::FromObject(g));
    else result.SetEmpty();
}

void FnGuiCtrlFromHwnd(ResultToken& result, Value** p, int count, int) {
    int64_t h;
    if (!ArgInt(p, count, 0, 0, h)) {
        result.result = ExecResult::Fail;
        return;
    }
    HWND hwnd = HWND(intptr_t(h));
    GuiType* g = GuiFromWindow(GetParent(hwnd));
    GuiControlType* c = g ? g->FindControl(hwnd) : nullptr;
    if (c) result.Set(Value::FromObject(c));
    else result.SetEmpty();
}

}  // namespace tdw::gui
