#include <windows.h>
#include "exec/call_callback.h"
#include "gui/control_value.h"
#include "gui/gui_handlers.h"
#include "gui/gui_type.h"
#include "gui/member_args.h"
#include "objects/object.h"

namespace tdw::gui {

ExecResult RegisterHandler(GuiType* gui, GuiControlType* ctrl, int code, bool isCommand, bool isNotify, int paramCount,
                           Value** p, int count) {
    int64_t addRemove;
    if (!ArgInt(p, count, 2, 1, addRemove)) return ExecResult::Fail;
    if (addRemove < -1 || addRemove > 1) return ThrowParamError(3, ArgValue(p, count, 2));
    Value cb = ArgValue(p, count, 1);
    IObject* fn = nullptr;
    String method;
    if (cb.IsObject()) {
        fn = cb.object();
        if (addRemove != 0) TDW_TRY(ValidateCallback(fn, paramCount));
    } else {
        method = ValueText(cb);
        if (!gui->eventSink || method.empty()) return ThrowParamError(2, cb);
    }
    HandlerList& list = ctrl ? ctrl->handlers : gui->handlers;
    list.Update(fn, method, code, isCommand, isNotify, int(addRemove));
    if (isCommand || isNotify) return ExecResult::Ok;
    GuiEvent e = GuiEvent(code);
    if (!ctrl) {
        if (e == GuiEvent::DropFiles && gui->hwnd) {
            LONG_PTR ex = GetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE);
            bool want = list.Has(code);
            SetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE, want ? ex | WS_EX_ACCEPTFILES : ex & ~WS_EX_ACCEPTFILES);
        }
        return ExecResult::Ok;
    }
    if (!ctrl->hwnd || addRemove == 0) return ExecResult::Ok;
    LONG_PTR style = GetWindowLongPtrW(ctrl->hwnd, GWL_STYLE);
    if ((ctrl->type == CtrlType::Text || ctrl->type == CtrlType::Pic) && (e == GuiEvent::Click || e == GuiEvent::DoubleClick))
        SetWindowLongPtrW(ctrl->hwnd, GWL_STYLE, style | SS_NOTIFY);
    if ((ctrl->type == CtrlType::Button || ctrl->type == CtrlType::CheckBox || ctrl->type == CtrlType::Radio) &&
        (e == GuiEvent::Focus || e == GuiEvent::LoseFocus || e == GuiEvent::DoubleClick))
        SetWindowLongPtrW(ctrl->hwnd, GWL_STYLE, style | BS_NOTIFY);
    return ExecResult::Ok;
}

void SubmitInto(GuiType* gui, Object* out) {
    const auto& cs = gui->controls;
    for (size_t i = 0; i < cs.size(); ++i) {
        GuiControlType* c = cs[i];
        if (!c->hwnd) continue;
        if (c->type == CtrlType::Radio) {
            // A group whose first radio has a name submits the number of the checked radio
            // (0 for none); otherwise each named radio submits its own state.
            size_t end = i + 1;
            while (end < cs.size() && cs[end]->type == CtrlType::Radio &&
                   !(GetWindowLongPtrW(cs[end]->hwnd, GWL_STYLE) & WS_GROUP))
                ++end;
            if (c->hasName) {
                int checked = 0;
                for (size_t j = i; j < end; ++j)
                    if (SendMessageW(cs[j]->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED) checked = int(j - i) + 1;
                out->SetOwnValue(c->name, Value(checked));
                for (size_t j = i + 1; j < end; ++j)
                    if (cs[j]->hasName)
                        out->SetOwnValue(cs[j]->name, Value(SendMessageW(cs[j]->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0));
            } else {
                for (size_t j = i; j < end; ++j)
                    if (cs[j]->hasName)
                        out->SetOwnValue(cs[j]->name, Value(SendMessageW(cs[j]->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0));
            }
            i = end - 1;
            continue;
        }
        if (!c->hasName) continue;
        Value v;
        if (SubmitValue(c, v)) out->SetOwnValue(c->name, v);
    }
}

}  // namespace tdw::gui
