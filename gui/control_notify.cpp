#include "gui/control_notify.h"
#include <windows.h>
#include <commctrl.h>
#include "gui/gui_events.h"
#include "gui/gui_tabs.h"
#include "gui/gui_type.h"
#include "gui/listview.h"

namespace tdw::gui {

namespace {

void Raise(GuiControlType* c, GuiEvent e, LPARAM info = 0, int state = 0) {
    if (c->gui && c->handlers.Has(int(e))) PostGuiEvent(c->gui, c->index, e, info, state);
}

}  // namespace

bool ControlCommand(GuiControlType* c, int code, LRESULT& result) {
    PostCommandEvent(c, code);
    switch (c->type) {
        case CtrlType::Button: case CtrlType::CheckBox: case CtrlType::Radio:
            if (code == BN_CLICKED) {
                // A radio raises Click only when the click leaves it checked.
                if (c->type == CtrlType::Radio && SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) != BST_CHECKED) break;
                Raise(c, GuiEvent::Click);
            } else if (code == BN_DBLCLK) Raise(c, GuiEvent::DoubleClick);
            else if (code == BN_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == BN_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        case CtrlType::Text: case CtrlType::Pic:
            if (code == STN_CLICKED) Raise(c, GuiEvent::Click);
            else if (code == STN_DBLCLK) Raise(c, GuiEvent::DoubleClick);
            break;
        case CtrlType::Edit:
            if (code == EN_CHANGE) Raise(c, GuiEvent::Change);
            else if (code == EN_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == EN_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        case CtrlType::Hotkey:
            if (code == EN_CHANGE) Raise(c, GuiEvent::Change);
            break;
        case CtrlType::DDL: case CtrlType::ComboBox:
            if (code == CBN_SELCHANGE || (c->type == CtrlType::ComboBox && code == CBN_EDITCHANGE)) Raise(c, GuiEvent::Change);
            else if (code == CBN_DBLCLK) Raise(c, GuiEvent::DoubleClick);
            else if (code == CBN_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == CBN_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        case CtrlType::ListBox:
            if (code == LBN_SELCHANGE) Raise(c, GuiEvent::Change);
            else if (code == LBN_DBLCLK) Raise(c, GuiEvent::DoubleClick, SendMessageW(c->hwnd, LB_GETCARETINDEX, 0, 0) + 1);
            else if (code == LBN_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == LBN_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        default: break;
    }
    return false;
}

bool ControlNotify(GuiControlType* c, NMHDR* nm, LRESULT& result) {
    if (RunNotifyHandlers(c, int(nm->code), LPARAM(nm), result)) return true;
    UINT code = nm->code;
    switch (c->type) {
        case CtrlType::ListView: return ListViewNotify(c, nm, result);
        case CtrlType::TreeView: {
            auto* tv = reinterpret_cast<NMTREEVIEWW*>(nm);
            if (c->suppressEvents && code != NM_DBLCLK && code != NM_CLICK) break;
            if (code == TVN_SELCHANGEDW) Raise(c, GuiEvent::ItemSelect, LPARAM(tv->itemNew.hItem));
            else if (code == TVN_ITEMCHANGEDW) {
                // A check box turned on or off (state image 2 is checked).
                auto* ch = reinterpret_cast<NMTVITEMCHANGE*>(nm);
                if ((ch->uStateNew ^ ch->uStateOld) & TVIS_STATEIMAGEMASK)
                    Raise(c, GuiEvent::ItemCheck, LPARAM(ch->hItem), ((ch->uStateNew & TVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0);
            } else if (code == TVN_ITEMEXPANDEDW)
                Raise(c, GuiEvent::ItemExpand, LPARAM(tv->itemNew.hItem), (tv->itemNew.state & TVIS_EXPANDED) ? 1 : 0);
            else if (code == TVN_ENDLABELEDITW) {
                auto* di = reinterpret_cast<NMTVDISPINFOW*>(nm);
                if (di->item.pszText) {
                    Raise(c, GuiEvent::ItemEdit, LPARAM(di->item.hItem));
                    result = TRUE;
                    return true;
                }
            } else if (code == NM_CLICK || code == NM_DBLCLK) {
                TVHITTESTINFO hit{};
                DWORD pos = GetMessagePos();
                hit.pt = POINT{short(LOWORD(pos)), short(HIWORD(pos))};
                ScreenToClient(c->hwnd, &hit.pt);
                HTREEITEM item = TreeView_HitTest(c->hwnd, &hit);
                Raise(c, code == NM_CLICK ? GuiEvent::Click : GuiEvent::DoubleClick, LPARAM(item));
            } else if (code == NM_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == NM_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        }
        case CtrlType::StatusBar:
            if (code == NM_CLICK || code == NM_DBLCLK) {
                auto* m = reinterpret_cast<NMMOUSE*>(nm);
                Raise(c, code == NM_CLICK ? GuiEvent::Click : GuiEvent::DoubleClick, LPARAM(m->dwItemSpec + 1));
            }
            break;
        case CtrlType::Link:
            if ((code == NM_CLICK || code == NM_RETURN) && c->gui && c->handlers.Has(int(GuiEvent::Click))) {
                auto* link = reinterpret_cast<NMLINK*>(nm);
                auto* p = new EventPayload;
                p->text = String(reinterpret_cast<const char16_t*>(link->item.szUrl));
                if (p->text.empty()) p->text = String(reinterpret_cast<const char16_t*>(link->item.szID));
                p->item = link->item.iLink + 1;
                // The info number travels in the payload as well.
                PostGuiEvent(c->gui, c->index, GuiEvent::Click, 0, 0, p);
            }
            break;
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            if (code == TCN_SELCHANGE) {
                if (c->gui) ShowTabPage(c->gui, c);
                Raise(c, GuiEvent::Change);
            }
            break;
        case CtrlType::DateTime:
            if (code == DTN_DATETIMECHANGE) Raise(c, GuiEvent::Change);
            else if (code == NM_SETFOCUS) Raise(c, GuiEvent::Focus);
            else if (code == NM_KILLFOCUS) Raise(c, GuiEvent::LoseFocus);
            break;
        case CtrlType::MonthCal:
            if (code == MCN_SELCHANGE) Raise(c, GuiEvent::Change);
            break;
        case CtrlType::UpDown:
            break;  // the change arrives as a scroll message
        default: break;
    }
    return false;
}

void ControlScroll(GuiControlType* c, int code) {
    if (c->type == CtrlType::Slider) {
        if (code != TB_ENDTRACK) Raise(c, GuiEvent::Change, code);
    } else if (c->type == CtrlType::UpDown) {
        if (code != SB_ENDSCROLL) Raise(c, GuiEvent::Change);
    }
}

int ContextMenuItem(GuiControlType* c, POINT pt, bool fromMouse) {
    switch (c->type) {
        case CtrlType::ListView: {
            if (!fromMouse) return int(SendMessageW(c->hwnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)) + 1;
            LVHITTESTINFO hit{};
            hit.pt = pt;
            ScreenToClient(c->hwnd, &hit.pt);
            return int(SendMessageW(c->hwnd, LVM_HITTEST, 0, LPARAM(&hit))) + 1;
        }
        case CtrlType::TreeView: {
            if (!fromMouse) return int(LPARAM(TreeView_GetSelection(c->hwnd)));
            TVHITTESTINFO hit{};
            hit.pt = pt;
            ScreenToClient(c->hwnd, &hit.pt);
            return int(LPARAM(TreeView_HitTest(c->hwnd, &hit)));
        }
        case CtrlType::ListBox: {
            if (!fromMouse) return int(SendMessageW(c->hwnd, LB_GETCARETINDEX, 0, 0)) + 1;
            POINT cp = pt;
            ScreenToClient(c->hwnd, &cp);
            LRESULT r = SendMessageW(c->hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(cp.x, cp.y));
            return HIWORD(r) ? 0 : int(LOWORD(r)) + 1;
        }
        default: return 0;
    }
}

}  // namespace tdw::gui
