#include "gui/gui_window.h"
#include <shellapi.h>
#include "gui/control_notify.h"
#include "gui/gui_events.h"
#include "gui/gui_show.h"
#include "gui/gui_type.h"

namespace tdw::gui {

namespace {

ATOM g_atom = 0;

// The control index behind a child window (the window itself or an ancestor below the Gui).
int ControlIndexAt(GuiType* gui, HWND child) {
    for (HWND h = child; h && h != gui->hwnd; h = GetParent(h))
        if (GuiControlType* c = gui->FindControl(h)) return c->index;
    return -1;
}

void OnContextMenu(GuiType* gui, HWND target, LPARAM lParam) {
    auto* p = new EventPayload;
    p->rightClick = lParam != LPARAM(-1);
    POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
    p->control = ControlIndexAt(gui, target);
    GuiControlType* ctrl = p->control >= 0 ? gui->controls[size_t(p->control)] : nullptr;
    if (!p->rightClick) {
        // From the keyboard: at the focused control.
        RECT r{};
        if (ctrl) GetWindowRect(ctrl->hwnd, &r);
        pt = POINT{r.left, r.top};
    }
    if (ctrl) p->item = ContextMenuItem(ctrl, pt, p->rightClick);
    ScreenToClient(gui->hwnd, &pt);
    p->x = gui->Unscale(pt.x);
    p->y = gui->Unscale(pt.y);
    if (gui->handlers.Has(int(GuiEvent::ContextMenu))) PostGuiEvent(gui, kGuiPseudoIndex, GuiEvent::ContextMenu, 0, 0, p);
    else if (ctrl && ctrl->handlers.Has(int(GuiEvent::ContextMenu)))
        PostGuiEvent(gui, ctrl->index, GuiEvent::ContextMenu, 0, 0, p);
    else delete p;
}

HBRUSH ColourFor(GuiType* gui, HDC dc, HWND child, bool& handled) {
    handled = false;
    GuiControlType* c = gui->FindControl(child);
    std::optional<COLORREF> text = c ? c->textColour : std::nullopt;
    std::optional<COLORREF> back = c && c->backColour ? c->backColour : gui->backColour;
    HBRUSH brush = c && c->backBrush ? c->backBrush : gui->backBrush;
    if (!text && !back && !(c && c->backTrans)) return nullptr;
    handled = true;
    if (text) SetTextColor(dc, *text);
    if (c && c->backTrans) {
        SetBkMode(dc, TRANSPARENT);
        return HBRUSH(GetStockObject(NULL_BRUSH));
    }
    if (back) {
        SetBkColor(dc, *back);
        return brush;
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK GuiWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    GuiType* gui = GuiFromWindow(hwnd);
    if (!gui || gui->destroying) {
        if (msg == kMsgGuiEvent) {
            if ((wParam & 0x80) && lParam) delete reinterpret_cast<EventPayload*>(lParam);
            return 0;
        }
        return DefDlgProcW(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
        case kMsgGuiEvent:
            // Dispatched here when the pump hands the message on instead of launching it.
            HandleGuiEventMessage(hwnd, wParam, lParam);
            return 0;
        case WM_CLOSE:
            if (gui->handlers.Has(int(GuiEvent::Close))) PostGuiEvent(gui, kGuiPseudoIndex, GuiEvent::Close, 0);
            else HideGui(gui);  // may delete the Gui
            return 0;
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            HWND from = HWND(lParam);
            if (id == IDCANCEL && (!from || HIWORD(wParam) == BN_CLICKED) && !gui->FindControl(from)) {
                if (gui->handlers.Has(int(GuiEvent::Escape))) PostGuiEvent(gui, kGuiPseudoIndex, GuiEvent::Escape, 0);
                return 0;
            }
            int index = id - kControlIdOffset;
            if (from && index >= 0 && size_t(index) < gui->controls.size() && gui->controls[size_t(index)]->hwnd == from) {
                LRESULT result = 0;
                if (ControlCommand(gui->controls[size_t(index)], HIWORD(wParam), result)) return result;
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            auto* nm = reinterpret_cast<NMHDR*>(lParam);
            if (GuiControlType* c = gui->FindControl(nm->hwndFrom)) {
                LRESULT result = 0;
                if (ControlNotify(c, nm, result)) {
                    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
                    return result;
                }
                return 0;
            }
            break;
        }
        case WM_HSCROLL: case WM_VSCROLL:
            if (GuiControlType* c = gui->FindControl(HWND(lParam))) {
                ControlScroll(c, LOWORD(wParam));
                return 0;
            }
            break;
        case WM_SIZE: {
            gui->minimized = wParam == SIZE_MINIMIZED;
            if (gui->statusBar) SendMessageW(gui->statusBar, WM_SIZE, 0, 0);
            if (gui->handlers.Has(int(GuiEvent::Size))) {
                int minmax = wParam == SIZE_MINIMIZED ? -1 : wParam == SIZE_MAXIMIZED ? 1 : 0;
                PostGuiEvent(gui, kGuiPseudoIndex, GuiEvent::Size, lParam, minmax);
            }
            return 0;
        }
        case WM_CONTEXTMENU:
            OnContextMenu(gui, HWND(wParam), lParam);
            return 0;
        case WM_DROPFILES: {
            auto* p = new EventPayload;
            p->drop = HDROP(wParam);
            POINT pt;
            DragQueryPoint(p->drop, &pt);
            p->x = gui->Unscale(pt.x);
            p->y = gui->Unscale(pt.y);
            ClientToScreen(hwnd, &pt);
            p->control = ControlIndexAt(gui, WindowFromPoint(pt));
            if (gui->handlers.Has(int(GuiEvent::DropFiles))) PostGuiEvent(gui, kGuiPseudoIndex, GuiEvent::DropFiles, 0, 0, p);
            else {
                DragFinish(p->drop);
                delete p;
            }
            return 0;
        }
        case WM_GETMINMAXINFO: {
            auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
            auto apply = [&](int cw, int ch, POINT& target) {
                if (cw < 0 && ch < 0) return;
                int w = cw < 0 ? 0 : cw, h = ch < 0 ? 0 : ch;
                ClientToWindowSize(gui, w, h);
                if (cw >= 0) target.x = w;
                if (ch >= 0) target.y = h;
            };
            apply(gui->minW < 0 ? -1 : gui->minW, gui->minH < 0 ? -1 : gui->minH, mm->ptMinTrackSize);
            apply(gui->maxW < 0 ? -1 : gui->maxW, gui->maxH < 0 ? -1 : gui->maxH, mm->ptMaxTrackSize);
            return 0;
        }
        case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: {
            bool handled;
            HBRUSH b = ColourFor(gui, HDC(wParam), HWND(lParam), handled);
            if (handled) return LRESULT(b);
            break;
        }
        case WM_CTLCOLORDLG:
            if (gui->backBrush) return LRESULT(gui->backBrush);
            break;
        case WM_ERASEBKGND:
            if (gui->backBrush) {
                RECT r;
                GetClientRect(hwnd, &r);
                FillRect(HDC(wParam), &r, gui->backBrush);
                return 1;
            }
            break;
        case WM_DESTROY:
            // Destroyed by the system (or its parent): the Gui loses its window as by Destroy.
            if (gui->hwnd == hwnd) {
                Value hold = Value::FromObject(gui);
                gui->DestroyWindowAndControls(/*windowGoing=*/true);
                gui->SetVisibleRef(false);
            }
            return 0;
    }
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

HICON ScriptIcon(bool large) {
    static HICON icons[2] = {};
    HICON& icon = icons[large ? 1 : 0];
    if (!icon) {
        int size = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
        icon = HICON(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(159), IMAGE_ICON, size, size, 0));
        if (!icon) {
            // The first icon resource of the executable, whatever its number.
            wchar_t path[MAX_PATH];
            GetModuleFileNameW(nullptr, path, MAX_PATH);
            HICON big = nullptr, small = nullptr;
            ExtractIconExW(path, 0, &big, &small, 1);
            icon = large ? big : small;
            if (large && small) DestroyIcon(small);
            if (!large && big) DestroyIcon(big);
        }
    }
    return icon;
}

bool RegisterGuiWindowClass() {
    if (g_atom) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = GuiWndProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = ScriptIcon(true);
    wc.hIconSm = ScriptIcon(false);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = kGuiClassName;
    g_atom = RegisterClassExW(&wc);
    return g_atom != 0;
}

ATOM GuiWindowClassAtom() { return g_atom; }

HWND CreateGuiWindow(GuiType* gui, const wchar_t* title) {
    if (!RegisterGuiWindowClass()) return nullptr;
    HWND parent = gui->owner;
    HWND h = CreateWindowExW(gui->exStyle, kGuiClassName, title, gui->style & ~WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!h) return nullptr;
    SetWindowLongPtrW(h, GWLP_USERDATA, LONG_PTR(gui));
    SendMessageW(h, WM_SETICON, ICON_SMALL, LPARAM(ScriptIcon(false)));
    SendMessageW(h, WM_SETICON, ICON_BIG, LPARAM(ScriptIcon(true)));
    return h;
}

GuiType* GuiFromWindow(HWND hwnd) {
    if (!hwnd || !g_atom || ATOM(GetClassLongPtrW(hwnd, GCW_ATOM)) != g_atom) return nullptr;
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return nullptr;
    return reinterpret_cast<GuiType*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace tdw::gui
