#include "gui/control_create.h"
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cmath>
#include "gui/activex_host.h"
#include "gui/control_value.h"
#include "gui/font_cache.h"
#include "gui/gui_classes.h"
#include "gui/gui_errors.h"
#include "gui/gui_tabs.h"
#include "gui/gui_type.h"
#include "gui/listview.h"
#include "gui/visual_theme.h"
#include "objects/array.h"
#include "objects/value_util.h"

namespace tdw::gui {

namespace {

struct FontMetrics {
    int lineH = 13, avgW = 6;
};

FontMetrics MetricsOf(HFONT f) {
    FontMetrics m;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICW tm;
    if (GetTextMetricsW(dc, &tm)) {
        m.lineH = tm.tmHeight;
        m.avgW = tm.tmAveCharWidth;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return m;
}

SIZE TextSize(HFONT f, StringView text, int wrapWidth) {
    SIZE s{0, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f);
    String t(text.empty() ? StringView(u" ") : text);
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(t.c_str()), int(t.size()), &r, flags);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    s.cx = text.empty() ? 0 : r.right;
    s.cy = r.bottom;
    return s;
}

int WidestItem(HFONT f, const Value& items) {
    int w = 0;
    auto* arr = dynamic_cast<Array*>(items.IsObject() ? items.object() : nullptr);
    if (!arr) return 0;
    for (size_t i = 0; i < arr->Length(); ++i) w = std::max(w, int(TextSize(f, ValueText(arr->At(i)), 0).cx));
    return w;
}

// The natural width and height of a control for its text (or items).
void NaturalSize(GuiType* gui, CtrlType t, const ControlOptions& o, HFONT f, StringView text, const Value& items,
                 std::optional<int>& w, std::optional<int>& h) {
    FontMetrics m = MetricsOf(f);
    double rows = o.pos.rows.value_or(0);
    auto rowsOr = [&](double dflt) { return o.pos.rows ? rows : dflt; };
    auto lines = [&](double r) { return int(std::lround(r * m.lineH)); };
    int edge = GetSystemMetrics(SM_CXEDGE) * 2;
    switch (t) {
        case CtrlType::Text: case CtrlType::Link: {
            SIZE s = TextSize(f, text, w.value_or(0));
            if (!w) w = int(s.cx) + (t == CtrlType::Link ? 2 : 0);
            if (!h) h = o.pos.rows ? lines(rows) : int(s.cy);
            break;
        }
        case CtrlType::Button: {
            SIZE s = TextSize(f, text, w ? std::max(0, *w - 2 * m.avgW) : 0);
            if (!w) w = int(s.cx) + 4 * m.avgW + 4;
            if (!h) h = (o.pos.rows ? lines(rows) : int(s.cy)) + 10;
            break;
        }
        case CtrlType::CheckBox: case CtrlType::Radio: {
            int box = GetSystemMetrics(SM_CXMENUCHECK);
            SIZE s = TextSize(f, text, w ? std::max(0, *w - box - 4) : 0);
            if (!w) w = int(s.cx) + box + 6;
            if (!h) h = std::max(o.pos.rows ? lines(rows) : int(s.cy), int(GetSystemMetrics(SM_CYMENUCHECK)));
            break;
        }
        case CtrlType::GroupBox: {
            SIZE s = TextSize(f, text, 0);
            if (!w) w = int(s.cx) + 2 * gui->marginX + 2 * m.avgW;
            if (!h) h = lines(rowsOr(2)) + m.lineH + gui->marginY;
            break;
        }
        case CtrlType::Edit: {
            bool multi = (o.style & cs::kESMultiLine) != 0;
            if (!w) w = 15 * m.avgW + edge + 4;
            if (!h) h = lines(rowsOr(multi ? 3 : 1)) + edge + 4;
            break;
        }
        case CtrlType::DDL: case CtrlType::ComboBox: {
            if (!w) w = std::max(15 * m.avgW, WidestItem(f, items) + GetSystemMetrics(SM_CXVSCROLL) + 8);
            // The height given to a combo box is that of its dropped-down list.
            if (!h) h = m.lineH + 8 + lines(rowsOr(5)) + 2;
            break;
        }
        case CtrlType::ListBox:
            if (!w) w = std::max(15 * m.avgW, WidestItem(f, items) + GetSystemMetrics(SM_CXVSCROLL) + 8);
            if (!h) h = lines(rowsOr(3)) + edge + 2;
            break;
        case CtrlType::ListView: case CtrlType::TreeView:
            if (!w) w = 30 * m.avgW;
            if (!h) h = lines(rowsOr(5)) + edge + 4;  // list views in report view are measured once they exist
            break;
        case CtrlType::DateTime: case CtrlType::Hotkey:
            if (!w) w = 15 * m.avgW + edge + 8;
            if (!h) h = m.lineH + edge + 6;
            break;
        case CtrlType::UpDown:
            if (!w) w = GetSystemMetrics(SM_CXVSCROLL);
            if (!h) h = gui->layout.hasPrev ? gui->layout.prevH : m.lineH + 8;
            break;
        case CtrlType::Slider:
            if ((o.style & cs::kTBSVert) == 0) {
                if (!w) w = 30 * m.avgW;
                if (!h) h = gui->Scale(30);
            } else {
                if (!w) w = gui->Scale(30);
                if (!h) h = 10 * m.lineH;
            }
            break;
        case CtrlType::Progress:
            if ((o.style & cs::kPBSVertical) == 0) {
                if (!w) w = 30 * m.avgW;
                if (!h) h = o.pos.rows ? lines(rows) : m.lineH + 6;
            } else {
                if (!w) w = m.lineH + 6;
                if (!h) h = 10 * m.lineH;
            }
            break;
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            if (!w) w = std::max(40 * m.avgW, WidestItem(f, items) * 3);
            if (!h) h = lines(rowsOr(10)) + m.lineH + 8;
            break;
        case CtrlType::MonthCal: case CtrlType::ActiveX: case CtrlType::Custom:
            if (!w) w = gui->Scale(t == CtrlType::MonthCal ? 0 : 100);
            if (!h) h = gui->Scale(t == CtrlType::MonthCal ? 0 : 100);
            break;
        case CtrlType::Pic:
            if (!w) w = 0;
            if (!h) h = 0;
            break;
        default:
            if (!w) w = 0;
            if (!h) h = 0;
            break;
    }
}

HBRUSH MakeBrush(COLORREF c) { return CreateSolidBrush(c); }

// Colours, names and flags the option text sets on the control object.
ExecResult ApplyObjectOptions(GuiControlType* c, const ControlOptions& o) {
    if (o.name) {
        GuiType* gui = c->gui;
        if (!o.name->empty()) {
            GuiControlType* other = gui ? gui->FindControlByName(*o.name) : nullptr;
            if (other && other != c) return ThrowError(ErrorClass::Error, u"控件名已存在.", *o.name);
            c->name = *o.name;
            c->hasName = true;
        } else {
            c->name.clear();
            c->hasName = false;
        }
    }
    if (o.altSubmit) c->altSubmit = *o.altSubmit;
    if (o.textColour) {
        if (o.textColour->isDefault) c->textColour.reset();
        else c->textColour = o.textColour->bgr;
    }
    if (o.background || o.backgroundTrans) {
        if (c->backBrush) DeleteObject(c->backBrush);
        c->backBrush = nullptr;
        c->backTrans = o.backgroundTrans;
        c->backColour.reset();
        if (o.background && !o.background->isDefault) {
            c->backColour = o.background->bgr;
            c->backBrush = MakeBrush(o.background->bgr);
        }
    }
    if (c->type == CtrlType::Slider) c->invert = (o.style & cs::kTBSReversed) != 0;
    return ExecResult::Ok;
}

// Settings that are messages to an existing window.
void ApplyWindowOptions(GuiControlType* c, const ControlOptions& o, bool creating) {
    HWND h = c->hwnd;
    GuiType* gui = c->gui;
    switch (c->type) {
        case CtrlType::ListView: {
            if (creating || o.lvExStyle != DWORD(SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)))
                SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, ~WPARAM(0), o.lvExStyle);
            if (o.view) {
                DWORD view = *o.view == LvView::Report ? LV_VIEW_DETAILS : *o.view == LvView::List ? LV_VIEW_LIST
                           : *o.view == LvView::Icon ? LV_VIEW_ICON : *o.view == LvView::SmallIcon ? LV_VIEW_SMALLICON
                                                                                                   : LV_VIEW_TILE;
                SendMessageW(h, LVM_SETVIEW, view, 0);
            }
            if (o.count && *o.count > 0) c->reserveCount = *o.count;
            if (o.noSort) c->noSortClicks = true;
            if (o.imageList) SendMessageW(h, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(intptr_t(*o.imageList)));
            if (o.backgroundTrans || o.background) {
                COLORREF bk = c->backColour ? *c->backColour : GetSysColor(COLOR_WINDOW);
                SendMessageW(h, LVM_SETBKCOLOR, 0, bk);
                SendMessageW(h, LVM_SETTEXTBKCOLOR, 0, bk);
            }
            if (o.textColour) SendMessageW(h, LVM_SETTEXTCOLOR, 0, c->textColour ? *c->textColour : GetSysColor(COLOR_WINDOWTEXT));
            break;
        }
        case CtrlType::TreeView:
            if (o.imageList) SendMessageW(h, TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(intptr_t(*o.imageList)));
            if (o.background && c->backColour) SendMessageW(h, TVM_SETBKCOLOR, 0, *c->backColour);
            if (o.textColour) SendMessageW(h, TVM_SETTEXTCOLOR, 0, c->textColour ? *c->textColour : CLR_DEFAULT);
            break;
        case CtrlType::Edit:
            if (o.passwordChar) {
                SendMessageW(h, EM_SETPASSWORDCHAR, WPARAM(*o.passwordChar), 0);
                if (!creating) InvalidateRect(h, nullptr, TRUE);
            }
            if (o.limit) SendMessageW(h, EM_SETLIMITTEXT, *o.limit < 0 ? 0 : WPARAM(*o.limit), 0);
            if (!o.tabStops.empty()) {
                std::vector<INT> stops(o.tabStops.begin(), o.tabStops.end());
                SendMessageW(h, EM_SETTABSTOPS, stops.size(), LPARAM(stops.data()));
            }
            break;
        case CtrlType::ListBox:
            if (o.hscrollWidth) SendMessageW(h, LB_SETHORIZONTALEXTENT, WPARAM(*o.hscrollWidth), 0);
            if (!o.tabStops.empty()) {
                std::vector<INT> stops(o.tabStops.begin(), o.tabStops.end());
                SendMessageW(h, LB_SETTABSTOPS, stops.size(), LPARAM(stops.data()));
            }
            break;
        case CtrlType::Slider:
            if (o.rangeMin) SendMessageW(h, TBM_SETRANGEMIN, TRUE, *o.rangeMin);
            if (o.rangeMax) SendMessageW(h, TBM_SETRANGEMAX, TRUE, *o.rangeMax);
            if (o.tickInterval) SendMessageW(h, TBM_SETTICFREQ, WPARAM(*o.tickInterval), 0);
            if (o.line) SendMessageW(h, TBM_SETLINESIZE, 0, *o.line);
            if (o.page) SendMessageW(h, TBM_SETPAGESIZE, 0, *o.page);
            if (o.thick) SendMessageW(h, TBM_SETTHUMBLENGTH, WPARAM(gui ? gui->Scale(*o.thick) : *o.thick), 0);
            if (o.toolTipSide) SendMessageW(h, TBM_SETTIPSIDE, WPARAM(*o.toolTipSide), 0);
            // Buddies are other controls of the Gui, named by the option.
            for (int side = 0; side < 2 && gui; ++side) {
                const std::optional<String>& name = side == 0 ? o.buddy1 : o.buddy2;
                if (!name) continue;
                GuiControlType* buddy = gui->FindControlByName(*name);
                if (buddy) SendMessageW(h, TBM_SETBUDDY, side == 0 ? TRUE : FALSE, LPARAM(buddy->hwnd));
            }
            break;
        case CtrlType::UpDown:
            if (o.rangeMin || o.rangeMax) {
                int lo = o.rangeMin.value_or(int(SendMessageW(h, UDM_GETRANGE32, 0, 0)));
                int hi = o.rangeMax.value_or(lo);
                SendMessageW(h, UDM_SETRANGE32, WPARAM(lo), LPARAM(hi));
            }
            break;
        case CtrlType::Progress:
            if (o.rangeMin || o.rangeMax) SendMessageW(h, PBM_SETRANGE32, WPARAM(o.rangeMin.value_or(0)), LPARAM(o.rangeMax.value_or(100)));
            if (o.background && c->backColour) SendMessageW(h, PBM_SETBKCOLOR, 0, *c->backColour);
            if (o.textColour && c->textColour) SendMessageW(h, PBM_SETBARCOLOR, 0, *c->textColour);
            break;
        case CtrlType::Button:
            // Enter in the window presses the default button.
            if (gui && (o.style & cs::kBSTypeMask) == cs::kBSDefPush)
                SendMessageW(gui->hwnd, DM_SETDEFID, WPARAM(c->index + kControlIdOffset), 0);
            break;
        default: break;
    }
    if (o.redraw) SendMessageW(h, WM_SETREDRAW, *o.redraw, 0);
    if (o.redraw && *o.redraw) RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ApplyCheckedAndChoice(GuiControlType* c, const ControlOptions& o) {
    if (o.checked && (c->type == CtrlType::CheckBox || c->type == CtrlType::Radio)) {
        int v = *o.checked;
        SendMessageW(c->hwnd, BM_SETCHECK, v == 1 ? BST_CHECKED : v == -1 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
    }
    if (o.choose && *o.choose >= 1) (void)ChooseItem(c, Value(int64_t(*o.choose)), false);
    if (o.chooseText && c->type == CtrlType::DateTime) (void)SetControlValue(c, Value(*o.chooseText));
}

}  // namespace

void SetControlFont(GuiControlType* c, int fontIndex) {
    SendMessageW(c->hwnd, WM_SETFONT, WPARAM(FontHandle(fontIndex)), TRUE);
}

ExecResult AddListItems(GuiControlType* c, const Value& items) {
    auto* arr = dynamic_cast<Array*>(items.IsObject() ? items.object() : nullptr);
    if (!arr) return ThrowParamRequires(1, u"Array", items);
    HWND h = c->hwnd;
    for (size_t i = 0; i < arr->Length(); ++i) {
        String t = ValueText(arr->At(i));
        const wchar_t* s = reinterpret_cast<const wchar_t*>(t.c_str());
        switch (c->type) {
            case CtrlType::DDL: case CtrlType::ComboBox: SendMessageW(h, CB_ADDSTRING, 0, LPARAM(s)); break;
            case CtrlType::ListBox: SendMessageW(h, LB_ADDSTRING, 0, LPARAM(s)); break;
            case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: {
                TCITEMW ti{};
                ti.mask = TCIF_TEXT;
                ti.pszText = const_cast<wchar_t*>(s);
                SendMessageW(h, TCM_INSERTITEMW, SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), LPARAM(&ti));
                break;
            }
            default: break;
        }
    }
    return ExecResult::Ok;
}

ExecResult AddControl(GuiType* gui, CtrlType type, StringView options, const Value& text, int textParam,
                      ResultToken& result) {
    if (!gui->hwnd) return NoWindowError();
    if (type == CtrlType::StatusBar && gui->statusBar) return ThrowError(ErrorClass::Error, u"Too many status bars.");
    if (IsTabType(type) && gui->tabControls >= kMaxTabControls) return ThrowError(ErrorClass::Error, u"Too many tab controls.");
    if (gui->controls.size() >= size_t(kMaxControls)) return ThrowError(ErrorClass::Error, u"Too many controls.");
    bool itemArray = TakesItemArray(type);
    Value items = Value::Omitted();
    String caption;
    if (itemArray) {
        if (!text.IsOmitted() && !(text.IsString() && text.text().empty())) {
            if (!dynamic_cast<Array*>(text.IsObject() ? text.object() : nullptr))
                return ThrowParamRequires(textParam, u"Array", text);
            items = text;
        }
    } else if (!text.IsOmitted()) {
        caption = ValueText(text);
    }

    gui->EnsureMargins();
    ControlOptions o;
    DefaultControlStyles(type, o.style, o.exStyle, o.lvExStyle);
    if (type == CtrlType::Radio) {
        GuiControlType* prev = gui->controls.empty() ? nullptr : gui->controls.back();
        if (!prev || prev->type != CtrlType::Radio) o.style |= cs::kTabStop | cs::kGroup;
    }
    if (type == CtrlType::StatusBar && (gui->style & WS_SIZEBOX)) o.style |= cs::kSBARSSizeGrip;
    bool stopped = false;
    if (!ParseControlOptions(type, options, o, [&](OptionError e, StringView w) {
            bool go = e == OptionError::NotSupported ? ContinueAfterNotSupported(w) : ContinueAfterOptionError(w);
            stopped = !go;
            return go;
        }))
        return ExecResult::Fail;
    if (stopped) return ExecResult::Fail;
    if (o.name && !o.name->empty() && gui->FindControlByName(*o.name))
        return ThrowError(ErrorClass::Error, u"控件名已存在.", *o.name);

    const wchar_t* cls = reinterpret_cast<const wchar_t*>(TypeInfo(type).windowClass);
    String customClass;
    if (type == CtrlType::Custom) {
        if (!o.className || o.className->empty()) return ThrowError(ErrorClass::Error, u"A window class is required.");
        if (o.className->size() > 255) return ThrowError(ErrorClass::Error, u"类名太长.");
        customClass = *o.className;
        cls = reinterpret_cast<const wchar_t*>(customClass.c_str());
        WNDCLASSEXW wc{}; wc.cbSize = sizeof wc;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), cls, &wc) && !GetClassInfoExW(nullptr, cls, &wc))
            return ThrowError(ErrorClass::Error, u"Unrecognized window class.", customClass);
    }
    if (type == CtrlType::ActiveX && !EnsureActiveXHost()) return ThrowError(ErrorClass::Error, u"Can't create control.");

    // Position and size.
    if (gui->dpiScale) ScalePositionSpec(o.pos, gui->Dpi());
    int x = 0, y = 0;
    bool onTab = gui->currentTab >= 0;
    LayoutState layout = gui->layout;
    bool firstOnPage = false;
    if (onTab) {
        firstOnPage = true;
        for (GuiControlType* c : gui->controls)
            if (c->tabControl == gui->currentTab && c->tabPage == gui->currentTabPage) firstOnPage = false;
    }
    if (firstOnPage && o.pos.x.rel == CoordRel::None && o.pos.y.rel == CoordRel::None) {
        for (GuiControlType* c : gui->controls)
            if (IsTabType(c->type) && c->tabIndex == gui->currentTab) TabPageOrigin(gui, c, x, y);
        x += gui->marginX;
        y += gui->marginY;
    } else {
        bool textAfterText = (type == CtrlType::Text || type == CtrlType::Link) && gui->prevWasText;
        ResolvePosition(o.pos, layout, textAfterText ? gui->Scale(8) : 0, x, y);
    }
    std::optional<int> w = ResolveWidth(o.pos, layout), h = ResolveHeight(o.pos, layout);
    int fontIndex = gui->font;
    NaturalSize(gui, type, o, FontHandle(fontIndex), caption, items, w, h);

    auto* ctrl = new GuiControlType(gui, type, ControlPrototype(type));
    ctrl->index = int(gui->controls.size());
    if (gui->textColour && !o.textColour) ctrl->textColour = gui->textColour;
    if (onTab) {
        ctrl->tabControl = gui->currentTab;
        ctrl->tabPage = gui->currentTabPage;
        ctrl->storedEnabled = (o.style & cs::kDisabled) == 0;
    }
    if (IsTabType(type)) ctrl->tabIndex = gui->tabControls;

    DWORD style = o.style;
    if (type == CtrlType::StatusBar) style |= CCS_BOTTOM;
    if (type == CtrlType::UpDown && gui->layout.hasPrev) style &= ~cs::kUDSAutoBuddy;
    HWND hwnd = CreateWindowExW(o.exStyle, cls, type == CtrlType::ActiveX || itemArray ? L"" : reinterpret_cast<const wchar_t*>(caption.c_str()),
                                style, x, y, *w, *h, gui->hwnd, HMENU(intptr_t(ctrl->index + kControlIdOffset)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        ctrl->Release();
        return ThrowError(ErrorClass::Error, u"Can't create control.");
    }
    ctrl->hwnd = hwnd;
    gui->controls.push_back(ctrl);  // the Gui's reference
    SetControlFont(ctrl, fontIndex);
    (void)ApplyObjectOptions(ctrl, o);  // the one failure, a name clash, was checked above
    if (!gui->useTheme || (o.theme && !*o.theme)) DisableTheme(hwnd);

    switch (type) {
        case CtrlType::ListView:
            if (!items.IsOmitted())
                if (auto* arr = dynamic_cast<Array*>(items.object()))
                    for (size_t i = 0; i < arr->Length(); ++i) ListViewInsertColumn(ctrl, int(i), ValueText(arr->At(i)));
            if (!ResolveHeight(o.pos, layout) && (o.style & cs::kLVSTypeMask) == cs::kLVSReport && !o.view)
                SetWindowPos(hwnd, nullptr, 0, 0, *w, ListViewRowsHeight(hwnd, o.pos.rows.value_or(5)),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case CtrlType::TreeView:
            if (o.pos.rows && !ResolveHeight(o.pos, layout)) {
                int itemH = int(SendMessageW(hwnd, TVM_GETITEMHEIGHT, 0, 0));
                SetWindowPos(hwnd, nullptr, 0, 0, *w, int(std::lround(*o.pos.rows * itemH)) + 4,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case CtrlType::MonthCal:
            if (!ResolveWidth(o.pos, layout) || !ResolveHeight(o.pos, layout)) {
                RECT r{};
                SendMessageW(hwnd, MCM_GETMINREQRECT, 0, LPARAM(&r));
                SetWindowPos(hwnd, nullptr, 0, 0, ResolveWidth(o.pos, layout).value_or(r.right),
                             ResolveHeight(o.pos, layout).value_or(r.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case CtrlType::UpDown:
            if (gui->controls.size() >= 2) {
                GuiControlType* buddy = gui->controls[gui->controls.size() - 2];
                SendMessageW(hwnd, UDM_SETBUDDY, WPARAM(buddy->hwnd), 0);
                if (!o.rangeMin && !o.rangeMax) SendMessageW(hwnd, UDM_SETRANGE32, 0, 100);
            }
            break;
        case CtrlType::StatusBar:
            gui->statusBar = hwnd;
            break;
        case CtrlType::ActiveX:
            if (!CreateActiveXObject(ctrl, caption)) {
                gui->controls.pop_back();
                DestroyWindow(hwnd);
                ctrl->hwnd = nullptr;
                ctrl->Release();
                return ThrowError(ErrorClass::Error, u"Can't create control.", caption);
            }
            break;
        case CtrlType::Pic:
            if (!caption.empty()) (void)LoadPicture(ctrl, caption, o.icon.value_or(0), ResolveWidth(o.pos, layout),
                                                   ResolveHeight(o.pos, layout));
            break;
        default:
            if (IsListType(type) && !items.IsOmitted()) (void)AddListItems(ctrl, items);
            break;
    }
    ApplyWindowOptions(ctrl, o, true);
    ApplyCheckedAndChoice(ctrl, o);
    if (IsTabType(type)) {
        // Controls added next go to the new tab's first page until UseTab says otherwise.
        gui->currentTab = ctrl->tabIndex;
        gui->currentTabPage = 0;
        ++gui->tabControls;
        if (!o.choose && SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0) > 0) SendMessageW(hwnd, TCM_SETCURSEL, 0, 0);
    }
    if (onTab && gui->firstShowPending == false) {
        for (GuiControlType* c : gui->controls)
            if (IsTabType(c->type) && c->tabIndex == ctrl->tabControl) ShowTabPage(gui, c);
    }

    // The layout record follows the control's real rectangle (combo boxes size themselves).
    if (type != CtrlType::StatusBar) {
        RECT r;
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, gui->hwnd, reinterpret_cast<POINT*>(&r), 2);
        RecordControl(gui->layout, r.left, r.top, r.right - r.left, r.bottom - r.top, o.section);
        gui->prevWasText = type == CtrlType::Text || type == CtrlType::Link;
    }
    ctrl->AddRef();
    result.AdoptObject(ctrl);
    return ExecResult::Ok;
}

ExecResult ApplyControlOpt(GuiControlType* c, StringView options) {
    HWND h = c->hwnd;
    ControlOptions o;
    o.style = DWORD(GetWindowLongPtrW(h, GWL_STYLE));
    o.exStyle = DWORD(GetWindowLongPtrW(h, GWL_EXSTYLE));
    if (c->type == CtrlType::ListView) o.lvExStyle = DWORD(SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    DWORD oldStyle = o.style, oldEx = o.exStyle;
    bool stopped = false;
    if (!ParseControlOptions(c->type, options, o, [&](OptionError e, StringView w) {
            bool go = e == OptionError::NotSupported ? ContinueAfterNotSupported(w) : ContinueAfterOptionError(w);
            stopped = !go;
            return go;
        }) || stopped)
        return ExecResult::Fail;
    TDW_TRY(ApplyObjectOptions(c, o));
    // Visibility and enabled state go through their own calls so the window updates.
    DWORD changed = o.style ^ oldStyle;
    if (changed & WS_VISIBLE) ShowWindow(h, (o.style & WS_VISIBLE) ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (changed & WS_DISABLED) {
        c->storedEnabled = !(o.style & WS_DISABLED);
        EnableWindow(h, c->storedEnabled);
    }
    DWORD rest = changed & ~(WS_VISIBLE | WS_DISABLED);
    if (rest) {
        SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR((GetWindowLongPtrW(h, GWL_STYLE) & ~rest) | (o.style & rest)));
        if (c->type == CtrlType::Button || c->type == CtrlType::CheckBox || c->type == CtrlType::Radio)
            SendMessageW(h, BM_SETSTYLE, o.style & 0xFFFF, TRUE);
    }
    if (o.exStyle != oldEx) SetWindowLongPtrW(h, GWL_EXSTYLE, LONG_PTR(o.exStyle));
    if (rest || o.exStyle != oldEx)
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyWindowOptions(c, o, false);
    ApplyCheckedAndChoice(c, o);
    if (o.theme) {
        if (*o.theme) EnableTheme(h);
        else DisableTheme(h);
    }
    InvalidateRect(h, nullptr, TRUE);
    return ExecResult::Ok;
}

}  // namespace tdw::gui
