#include "gui/control_members.h"
#include <windows.h>
#include <commctrl.h>
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "gui/control_create.h"
#include "gui/control_value.h"
#include "gui/font_cache.h"
#include "gui/gui_errors.h"
#include "gui/gui_tabs.h"
#include "gui/gui_type.h"
#include "gui/member_args.h"

namespace tdw::gui {

namespace {

enum : uint8_t {
    kChoose, kFocus, kGetPos, kMove, kOnCommand, kOnEvent, kOnNotify, kOpt, kRedraw, kSetFont, kClassNN, kEnabled,
    kFocused, kGui, kHwnd, kName, kText, kType, kValue, kVisible,
    kListAdd, kListDelete, kSetFormat, kUseTab,
};

struct ClassWalk {
    HWND target;
    const wchar_t* cls;
    int count = 0;
    int found = 0;
};

BOOL CALLBACK CountClass(HWND h, LPARAM lp) {
    auto* w = reinterpret_cast<ClassWalk*>(lp);
    wchar_t name[257];
    if (GetClassNameW(h, name, 257) && lstrcmpW(name, w->cls) == 0) {
        ++w->count;
        if (h == w->target) {
            w->found = w->count;
            return FALSE;
        }
    }
    return TRUE;
}

// The sequence number of a control among the Gui's controls of the same window class.
ExecResult ClassNN(GuiControlType* c, ResultToken& result) {
    wchar_t cls[257];
    int n = GetClassNameW(c->hwnd, cls, 257);
    if (n <= 0) return ThrowError(ErrorClass::Error, u"找不到控件.");
    if (n > 250) return ThrowError(ErrorClass::Error, u"类名太长.");
    // The system numbers child windows of a class in Z order among all descendants.
    ClassWalk walk{c->hwnd, cls};
    EnumChildWindows(c->gui->hwnd, CountClass, LPARAM(&walk));
    int seq = walk.found;
    if (!seq) return ThrowError(ErrorClass::Error, u"找不到控件.");
    String text(reinterpret_cast<const char16_t*>(cls), size_t(n));
    text += IntegerToString(seq);
    result.SetText(text);
    return ExecResult::Ok;
}

ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** p, int count) {
    auto* c = static_cast<GuiControlType*>(self);
    if (!c->hwnd || !c->gui) return ControlDestroyedError();
    GuiType* g = c->gui;
    HWND h = c->hwnd;
    switch (id) {
        case kChoose: return ChooseItem(c, ArgValue(p, count, 0), true);
        case kFocus: SetFocus(h); return ExecResult::Ok;
        case kGetPos: {
            RECT r;
            GetWindowRect(h, &r);
            MapWindowPoints(nullptr, g->hwnd, reinterpret_cast<POINT*>(&r), 2);
            TDW_TRY(StoreOutput(p, count, 0, Value(g->Unscale(r.left))));
            TDW_TRY(StoreOutput(p, count, 1, Value(g->Unscale(r.top))));
            TDW_TRY(StoreOutput(p, count, 2, Value(g->Unscale(r.right - r.left))));
            return StoreOutput(p, count, 3, Value(g->Unscale(r.bottom - r.top)));
        }
        case kMove: {
            RECT r;
            GetWindowRect(h, &r);
            MapWindowPoints(nullptr, g->hwnd, reinterpret_cast<POINT*>(&r), 2);
            int64_t v[4];
            int cur[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
            for (int i = 0; i < 4; ++i) {
                if (!ArgInt(p, count, i, 0, v[i])) return ExecResult::Fail;
                if (ArgGiven(p, count, i)) cur[i] = g->Scale(int(v[i]));
            }
            MoveWindow(h, cur[0], cur[1], cur[2], cur[3], TRUE);
            return ExecResult::Ok;
        }
        case kOnEvent: {
            GuiEvent e = FindEventName(ArgText(p, count, 0));
            if (e == GuiEvent::None || !ControlAcceptsEvent(c->type, e)) return ThrowParamError(1, ArgValue(p, count, 0));
            return RegisterHandler(g, c, int(e), false, false, EventParamCount(c->type, e), p, count);
        }
        case kOnCommand: case kOnNotify: {
            int64_t code;
            if (!ArgInt(p, count, 0, 0, code)) return ExecResult::Fail;
            bool notify = id == kOnNotify;
            return RegisterHandler(g, c, int(code), !notify, notify, notify ? 2 : 1, p, count);
        }
        case kOpt: return ApplyControlOpt(c, ArgText(p, count, 0));
        case kRedraw: RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN); return ExecResult::Ok;
        case kSetFont: {
            if (c->type == CtrlType::Pic || c->type == CtrlType::UpDown || c->type == CtrlType::Slider ||
                c->type == CtrlType::Progress || c->type == CtrlType::ActiveX)
                return NotSupportedError();
            int base = FontIndexOf(HFONT(SendMessageW(h, WM_GETFONT, 0, 0)));
            std::optional<Colour> colour;
            int f = FontFromOptions(base, ArgText(p, count, 0), ArgText(p, count, 1), colour);
            if (f < 0) return ExecResult::Fail;
            if (colour) {
                if (colour->isDefault) c->textColour.reset();
                else c->textColour = colour->bgr;
                if (c->type == CtrlType::ListView)
                    SendMessageW(h, LVM_SETTEXTCOLOR, 0, c->textColour ? *c->textColour : GetSysColor(COLOR_WINDOWTEXT));
            }
            SetControlFont(c, f);
            InvalidateRect(h, nullptr, TRUE);
            return ExecResult::Ok;
        }
        case kClassNN: return ClassNN(c, result);
        case kEnabled:
            if (kind == kCallSetter) {
                bool on = ValueTruth(ArgValue(p, count, 0));
                c->storedEnabled = on;
                bool onHiddenPage = c->tabControl >= 0 && !IsWindowVisible(h) && IsWindowVisible(g->hwnd);
                if (!onHiddenPage) EnableWindow(h, on);
                return ExecResult::Ok;
            }
            result.SetInt(c->tabControl >= 0 ? (c->storedEnabled ? 1 : 0) : (IsWindowEnabled(h) ? 1 : 0));
            return ExecResult::Ok;
        case kFocused: {
            HWND f = GetFocus();
            bool has = false;
            for (; f && !has; f = GetParent(f)) has = f == h;
            result.SetInt(has ? 1 : 0);
            return ExecResult::Ok;
        }
        case kGui: result.Set(Value::FromObject(g)); return ExecResult::Ok;
        case kHwnd: result.SetInt(int64_t(intptr_t(h))); return ExecResult::Ok;
        case kName:
            if (kind == kCallSetter) {
                String n = ArgText(p, count, 0);
                GuiControlType* other = n.empty() ? nullptr : g->FindControlByName(n);
                if (other && other != c) return ThrowError(ErrorClass::Error, u"控件名已存在.", n);
                c->name = n;
                c->hasName = !n.empty();
                return ExecResult::Ok;
            }
            result.SetText(c->name);
            return ExecResult::Ok;
        case kText:
            if (kind == kCallSetter) return SetControlText(c, ArgText(p, count, 0));
            return GetControlText(c, result);
        case kType: result.SetText(TypeInfo(c->type).english); return ExecResult::Ok;
        case kValue:
            if (kind == kCallSetter) return SetControlValue(c, ArgValue(p, count, 0));
            return GetControlValue(c, result);
        case kVisible:
            if (kind == kCallSetter) {
                ShowWindow(h, ValueTruth(ArgValue(p, count, 0)) ? SW_SHOWNOACTIVATE : SW_HIDE);
                return ExecResult::Ok;
            }
            result.SetInt((GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) ? 1 : 0);
            return ExecResult::Ok;
        case kListAdd: {
            Value items = ArgValue(p, count, 0);
            TDW_TRY(AddListItems(c, items));
            return ExecResult::Ok;
        }
        case kListDelete: return DeleteListItem(c, ArgValue(p, count, 0), ArgGiven(p, count, 0));
        case kSetFormat: {
            String f = ArgText(p, count, 0);
            HWND dt = h;
            LONG_PTR style = GetWindowLongPtrW(dt, GWL_STYLE) & ~LONG_PTR(DTS_LONGDATEFORMAT | DTS_TIMEFORMAT);
            if (f.empty() || EqualsNoCase(f, "ShortDate")) {
                SetWindowLongPtrW(dt, GWL_STYLE, style);
                SendMessageW(dt, DTM_SETFORMATW, 0, 0);
            } else if (EqualsNoCase(f, "LongDate")) {
                SetWindowLongPtrW(dt, GWL_STYLE, style | DTS_LONGDATEFORMAT);
                SendMessageW(dt, DTM_SETFORMATW, 0, 0);
            } else if (EqualsNoCase(f, "Time")) {
                SetWindowLongPtrW(dt, GWL_STYLE, style | DTS_TIMEFORMAT);
                SendMessageW(dt, DTM_SETFORMATW, 0, 0);
            } else {
                SendMessageW(dt, DTM_SETFORMATW, 0, LPARAM(f.c_str()));
            }
            return ExecResult::Ok;
        }
        case kUseTab: {
            if (!ArgGiven(p, count, 0)) {
                g->currentTab = -1;
                g->currentTabPage = -1;
                return ExecResult::Ok;
            }
            Value which = ArgValue(p, count, 0);
            bool exact = ArgGiven(p, count, 1) && ValueTruth(ArgValue(p, count, 1));
            int pages = int(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0));
            int page = -1;
            Value n;
            if (ValueToNumber(which, n)) page = int(ValueToInteger(n)) - 1;
            else {
                String name = ValueText(which);
                for (int i = 0; i < pages && page < 0; ++i) {
                    String t(1024, u'\0');
                    TCITEMW ti{};
                    ti.mask = TCIF_TEXT;
                    ti.pszText = reinterpret_cast<wchar_t*>(t.data());
                    ti.cchTextMax = 1024;
                    SendMessageW(h, TCM_GETITEMW, WPARAM(i), LPARAM(&ti));
                    t.resize(std::char_traits<char16_t>::length(t.data()));
                    bool match = exact ? EqualsNoCase(t, name)
                                       : t.size() >= name.size() && EqualsNoCase(StringView(t).substr(0, name.size()), name);
                    if (match) page = i;
                }
                if (page < 0) return ThrowParamError(1, which);
            }
            if (page < 0) return ThrowParamError(1, which);
            g->currentTab = c->tabIndex;
            g->currentTabPage = page;
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

}  // namespace

const MemberRow kControlMembers[] = {
    {u"Choose", Member, kChoose, kMemberMethod, 1, 1},
    {u"选择", Member, kChoose, kMemberMethod, 1, 1},
    {u"Focus", Member, kFocus, kMemberMethod, 0, 0},
    {u"GetPos", Member, kGetPos, kMemberMethod, 0, 4},
    {u"获取位置", Member, kGetPos, kMemberMethod, 0, 4},
    {u"Move", Member, kMove, kMemberMethod, 0, 4},
    {u"移动", Member, kMove, kMemberMethod, 0, 4},
    {u"OnCommand", Member, kOnCommand, kMemberMethod, 2, 3},
    {u"监听命令", Member, kOnCommand, kMemberMethod, 2, 3},
    {u"OnEvent", Member, kOnEvent, kMemberMethod, 2, 3},
    {u"监听事件", Member, kOnEvent, kMemberMethod, 2, 3},
    {u"OnNotify", Member, kOnNotify, kMemberMethod, 2, 3},
    {u"监听提示", Member, kOnNotify, kMemberMethod, 2, 3},
    {u"Opt", Member, kOpt, kMemberMethod, 1, 1},
    {u"参数", Member, kOpt, kMemberMethod, 1, 1},
    {u"Redraw", Member, kRedraw, kMemberMethod, 0, 0},
    {u"重绘", Member, kRedraw, kMemberMethod, 0, 0},
    {u"SetFont", Member, kSetFont, kMemberMethod, 0, 2},
    {u"设置字体", Member, kSetFont, kMemberMethod, 0, 2},
    {u"ClassNN", Member, kClassNN, kMemberReadOnly, 0, 0},
    {u"类名", Member, kClassNN, kMemberReadOnly, 0, 0},
    {u"Enabled", Member, kEnabled, kMemberReadWrite, 0, 0},
    {u"可用", Member, kEnabled, kMemberReadWrite, 0, 0},
    {u"Focused", Member, kFocused, kMemberReadOnly, 0, 0},
    // 焦点 is both: the getter answers a read, the method a call.
    {u"焦点", Member, kFocused, kMemberReadOnly, 0, 0},
    {u"焦点", Member, kFocus, kMemberMethod, 0, 0},
    {u"Gui", Member, kGui, kMemberReadOnly, 0, 0},
    {u"界面", Member, kGui, kMemberReadOnly, 0, 0},
    {u"Hwnd", Member, kHwnd, kMemberReadOnly, 0, 0},
    {u"句柄", Member, kHwnd, kMemberReadOnly, 0, 0},
    {u"Name", Member, kName, kMemberReadWrite, 0, 0},
    {u"名称", Member, kName, kMemberReadWrite, 0, 0},
    {u"Text", Member, kText, kMemberReadWrite, 0, 0},
    {u"文本", Member, kText, kMemberReadWrite, 0, 0},
    {u"Type", Member, kType, kMemberReadOnly, 0, 0},
    {u"类型", Member, kType, kMemberReadOnly, 0, 0},
    {u"Value", Member, kValue, kMemberReadWrite, 0, 0},
    {u"值", Member, kValue, kMemberReadWrite, 0, 0},
    {u"Visible", Member, kVisible, kMemberReadWrite, 0, 0},
    {u"可见", Member, kVisible, kMemberReadWrite, 0, 0},
};
const size_t kControlMemberCount = sizeof(kControlMembers) / sizeof(kControlMembers[0]);

const MemberRow kListMembers[] = {
    {u"Add", Member, kListAdd, kMemberMethod, 1, 1},
    {u"添加", Member, kListAdd, kMemberMethod, 1, 1},
    {u"Delete", Member, kListDelete, kMemberMethod, 0, 1},
    {u"删除", Member, kListDelete, kMemberMethod, 0, 1},
};
const size_t kListMemberCount = sizeof(kListMembers) / sizeof(kListMembers[0]);

const MemberRow kDateTimeMembers[] = {
    {u"SetFormat", Member, kSetFormat, kMemberMethod, 0, 1},
    {u"格式化", Member, kSetFormat, kMemberMethod, 0, 1},
};
const size_t kDateTimeMemberCount = sizeof(kDateTimeMembers) / sizeof(kDateTimeMembers[0]);

const MemberRow kTabMembers[] = {
    {u"UseTab", Member, kUseTab, kMemberMethod, 0, 2},
    {u"切换选项", Member, kUseTab, kMemberMethod, 0, 2},
};
const size_t kTabMemberCount = sizeof(kTabMembers) / sizeof(kTabMembers[0]);

}  // namespace tdw::gui
