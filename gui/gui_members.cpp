#include "gui/gui_members.h"
#include "app/thread_stack.h"
#include "loader/script.h"
#include "gui/colour_parse.h"
#include "gui/control_create.h"
#include "gui/control_value.h"
#include "gui/font_cache.h"
#include "gui/gui_classes.h"
#include "gui/gui_errors.h"
#include "gui/gui_list.h"
#include "gui/gui_options.h"
#include "gui/gui_show.h"
#include "gui/gui_type.h"
#include "gui/gui_window.h"
#include "gui/member_args.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/enumerator.h"
#include "objects/func.h"

namespace tdw::gui {

namespace {

enum : uint8_t {
    kNew, kEnum, kAdd, kDestroy, kFlash, kGetClientPos, kGetPos, kHide, kMaximize, kMinimize, kMove, kOnEvent, kOpt,
    kRestore, kSetFont, kShow, kSubmit, kItem, kHwnd, kTitle, kName, kFocusedCtrl, kBackColor, kMarginX, kMarginY,
    kAddType = 100,  // + control type
};

String DefaultTitle() {
    const String& name = g_script.name;
    return name.empty() ? String(u"Tindlewick v2.0-alpha") : name;
}

ExecResult NewGui(GuiType* g, ResultToken& result, Value** p, int count) {
    if (g->hwnd) return InvalidUsageError();
    if (ArgGiven(p, count, 0)) TDW_TRY(ApplyGuiOptions(g, ArgText(p, count, 0)));
    Value sink = ArgValue(p, count, 2);
    if (!sink.IsOmitted() && !(sink.IsString() && sink.text().empty())) {
        if (!sink.IsObject()) return ThrowParamRequires(3, u"object", sink);
        // The Gui as its own event object is not referenced (it would never be freed).
        if (g->eventSink && g->eventSink != static_cast<IObject*>(g)) g->eventSink->Release();
        g->eventSink = sink.object();
        if (g->eventSink != static_cast<IObject*>(g)) g->eventSink->AddRef();
    }
    String title = count >= 2 && !p[1]->IsOmitted() ? ArgText(p, count, 1) : DefaultTitle();
    HWND h = CreateGuiWindow(g, reinterpret_cast<const wchar_t*>(title.c_str()));
    if (!h) return ThrowError(ErrorClass::Error, u"Can't create window.");
    g->hwnd = h;
    g->controls.reserve(1000);
    if (g->pendingLastFound) app::CurrentControl().lastFoundWindow = uintptr_t(h);
    if (g->pendingOwnDialogs >= 0) app::CurrentControl().dialogOwner = g->pendingOwnDialogs ? uintptr_t(h) : 0;
    g->pendingLastFound = false;
    g->pendingOwnDialogs = -1;
    LinkGui(g);
    result.SetEmpty();
    return ExecResult::Ok;
}

ExecResult ControlItemProducer(Object* target, int64_t& index, Value* first, Value* second, int count) {
    auto* g = static_cast<GuiType*>(target);
    if (index < 0 || size_t(index) >= g->controls.size()) return ExecResult::CondFalse;
    GuiControlType* c = g->controls[size_t(index)];
    if (count >= 2) {
        TDW_TRY(AssignToReference(first, Value(int64_t(intptr_t(c->hwnd)))));
        TDW_TRY(AssignToReference(second, Value::FromObject(c)));
    } else {
        TDW_TRY(AssignToReference(first, Value::FromObject(c)));
    }
    return ExecResult::CondTrue;
}

ExecResult StoreRect(Value** p, int count, GuiType* g, int x, int y, int w, int h) {
    TDW_TRY(StoreOutput(p, count, 0, Value(g->Unscale(x))));
    TDW_TRY(StoreOutput(p, count, 1, Value(g->Unscale(y))));
    TDW_TRY(StoreOutput(p, count, 2, Value(g->Unscale(w))));
    return StoreOutput(p, count, 3, Value(g->Unscale(h)));
}

ExecResult OnEventGui(GuiType* g, Value** p, int count) {
    String name = ArgText(p, count, 0);
    GuiEvent e = FindEventName(name);
    if (!IsGuiLevelEvent(e)) return ThrowParamError(1, ArgValue(p, count, 0));
    return RegisterHandler(g, nullptr, int(e), false, false, EventParamCount(CtrlType::None, e), p, count);
}

ExecResult SetBackColor(GuiType* g, const Value& v) {
    std::optional<Colour> c;
    Value n;
    if (v.IsInteger() || v.IsFloat()) c = Colour{false, RgbToBgr(uint32_t(ValueToInteger(v)) & 0xFFFFFF)};
    else c = ParseColour(ValueText(v));
    if (!c) return ThrowInvalidValue(v);
    if (g->backBrush) DeleteObject(g->backBrush);
    g->backBrush = nullptr;
    if (c->isDefault) g->backColour.reset();
    else {
        g->backColour = c->bgr;
        g->backBrush = CreateSolidBrush(c->bgr);
    }
    if (IsWindowVisible(g->hwnd)) InvalidateRect(g->hwnd, nullptr, TRUE);
    return ExecResult::Ok;
}

ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** p, int count) {
    auto* g = static_cast<GuiType*>(self);
    if (id == kNew) return NewGui(g, result, p, count);
    if (!g->hwnd) return NoWindowError();
    if (id >= kAddType) {
        CtrlType t = CtrlType(id - kAddType);
        return AddControl(g, t, ArgText(p, count, 0), ArgValue(p, count, 1), 2, result);
    }
    HWND h = g->hwnd;
    switch (id) {
        case kEnum: {
            int vars = EnumVarCount(p, count);
            result.AdoptObject(new IndexEnumerator(g, ControlItemProducer, vars));
            return ExecResult::Ok;
        }
        case kAdd: {
            String typeName = ArgText(p, count, 0);
            CtrlType t = FindControlType(typeName);
            if (t == CtrlType::None) return ThrowError(ErrorClass::ValueError, u"无效的控件类型。", typeName);
            return AddControl(g, t, ArgText(p, count, 1), ArgValue(p, count, 2), 3, result);
        }
        case kDestroy: DestroyGui(g); return ExecResult::Ok;
        case kFlash: {
            bool blink = !ArgGiven(p, count, 0) || ValueTruth(ArgValue(p, count, 0));
            FlashWindow(h, blink);
            return ExecResult::Ok;
        }
        case kGetPos: {
            RECT r;
            GetWindowRect(h, &r);
            return StoreRect(p, count, g, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        case kGetClientPos: {
            RECT r;
            GetClientRect(h, &r);
            POINT o{0, 0};
            ClientToScreen(h, &o);
            return StoreRect(p, count, g, o.x, o.y, r.right, r.bottom);
        }
        case kHide: HideGui(g); return ExecResult::Ok;
        case kMaximize: ShowWindow(h, SW_MAXIMIZE); g->SetVisibleRef(true); return ExecResult::Ok;
        case kMinimize: ShowWindow(h, SW_MINIMIZE); g->SetVisibleRef(true); return ExecResult::Ok;
        case kRestore: ShowWindow(h, SW_RESTORE); g->SetVisibleRef(true); return ExecResult::Ok;
        case kMove: {
            RECT r;
            GetWindowRect(h, &r);
            HWND parent = GetParent(h);
            if (parent && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
                MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            int64_t x, y, w, hh;
            if (!ArgInt(p, count, 0, 0, x) || !ArgInt(p, count, 1, 0, y) || !ArgInt(p, count, 2, 0, w) ||
                !ArgInt(p, count, 3, 0, hh))
                return ExecResult::Fail;
            int nx = ArgGiven(p, count, 0) ? g->Scale(int(x)) : r.left;
            int ny = ArgGiven(p, count, 1) ? g->Scale(int(y)) : r.top;
            int nw = ArgGiven(p, count, 2) ? g->Scale(int(w)) : r.right - r.left;
            int nh = ArgGiven(p, count, 3) ? g->Scale(int(hh)) : r.bottom - r.top;
            MoveWindow(h, nx, ny, nw, nh, TRUE);
            return ExecResult::Ok;
        }
        case kOnEvent: return OnEventGui(g, p, count);
        case kOpt: return ApplyGuiOptions(g, ArgText(p, count, 0));
        case kSetFont: {
            std::optional<Colour> colour;
            int f = FontFromOptions(g->font, ArgText(p, count, 0), ArgText(p, count, 1), colour);
            if (f < 0) return ExecResult::Fail;
            g->font = f;
            if (colour) {
                if (colour->isDefault) g->textColour.reset();
                else g->textColour = colour->bgr;
            }
            return ExecResult::Ok;
        }
        case kShow: return ShowGui(g, ArgText(p, count, 0));
        case kSubmit: {
            auto* obj = new Object(ObjectPrototype());
            Value hold = Value::AdoptObject(obj);
            SubmitInto(g, obj);
            bool hide = !ArgGiven(p, count, 0) || ValueTruth(ArgValue(p, count, 0));
            result.Set(hold);
            if (hide) HideGui(g);
            return ExecResult::Ok;
        }
        case kItem: {
            Value key = ArgValue(p, count, 0);
            GuiControlType* c = nullptr;
            if (key.IsInteger()) c = g->FindControl(HWND(intptr_t(key.integer())));
            else c = g->FindControlByName(ValueText(key));
            if (!c) return ThrowError(ErrorClass::Error, u"指定的控件不存在。", ValueText(key));
            result.Set(Value::FromObject(c));
            return ExecResult::Ok;
        }
        case kHwnd: result.SetInt(int64_t(intptr_t(h))); return ExecResult::Ok;
        case kTitle:
            if (kind == kCallSetter) {
                String t = ArgText(p, count, 0);
                SetWindowTextW(h, reinterpret_cast<const wchar_t*>(t.c_str()));
                return ExecResult::Ok;
            }
            result.SetText(WindowText(h));
            return ExecResult::Ok;
        case kName:
            if (kind == kCallSetter) {
                g->name = ArgText(p, count, 0);
                return ExecResult::Ok;
            }
            result.SetText(g->name);
            return ExecResult::Ok;
        case kFocusedCtrl: {
            GuiControlType* c = nullptr;
            for (HWND f = GetFocus(); f && !c; f = GetParent(f)) c = g->FindControl(f);
            if (c) result.Set(Value::FromObject(c));
            else result.SetEmpty();
            return ExecResult::Ok;
        }
        case kBackColor:
            if (kind == kCallSetter) return SetBackColor(g, ArgValue(p, count, 0));
            if (g->backColour) result.SetText(FormatColourHex(*g->backColour));
            else result.SetEmpty();
            return ExecResult::Ok;
        case kMarginX: case kMarginY: {
            int& m = id == kMarginX ? g->marginX : g->marginY;
            if (kind == kCallSetter) {
                int64_t v;
                if (!ArgInt(p, count, 0, 0, v)) return ExecResult::Fail;
                g->EnsureMargins();
                m = g->Scale(int(v));
                g->layout.marginX = g->marginX;
                g->layout.marginY = g->marginY;
                return ExecResult::Ok;
            }
            g->EnsureMargins();
            result.SetInt(g->Unscale(m));
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

#define ADD_ROW(en, type) {en, Member, uint8_t(kAddType + int(CtrlType::type)), kMemberMethod, 0, 2}

}  // namespace

const MemberRow kGuiMembers[] = {
    {u"__New", Member, kNew, kMemberMethod, 0, 3},
    {u"__Enum", Member, kEnum, kMemberMethod, 0, 1},
    {u"Add", Member, kAdd, kMemberMethod, 1, 3},
    {u"添加", Member, kAdd, kMemberMethod, 1, 3},
    ADD_ROW(u"AddText", Text), ADD_ROW(u"添加文本", Text),
    ADD_ROW(u"AddPic", Pic), ADD_ROW(u"AddPicture", Pic), ADD_ROW(u"添加图片", Pic),
    ADD_ROW(u"AddGroupBox", GroupBox), ADD_ROW(u"添加组合框", GroupBox),
    ADD_ROW(u"AddButton", Button), ADD_ROW(u"添加按钮", Button),
    ADD_ROW(u"AddCheckBox", CheckBox), ADD_ROW(u"添加选择框", CheckBox),
    ADD_ROW(u"AddRadio", Radio), ADD_ROW(u"添加单选框", Radio),
    ADD_ROW(u"AddDDL", DDL), ADD_ROW(u"AddDropDownList", DDL), ADD_ROW(u"添加下拉列表框", DDL),
    ADD_ROW(u"AddComboBox", ComboBox), ADD_ROW(u"添加下拉输入框", ComboBox),
    ADD_ROW(u"AddListBox", ListBox), ADD_ROW(u"添加列表框", ListBox),
    ADD_ROW(u"AddListView", ListView), ADD_ROW(u"添加列表视图", ListView),
    ADD_ROW(u"AddTreeView", TreeView), ADD_ROW(u"添加树视图", TreeView),
    ADD_ROW(u"AddEdit", Edit), ADD_ROW(u"添加编辑框", Edit),
    ADD_ROW(u"AddDateTime", DateTime), ADD_ROW(u"添加日期框", DateTime),
    ADD_ROW(u"AddMonthCal", MonthCal), ADD_ROW(u"添加日历", MonthCal),
    ADD_ROW(u"AddHotkey", Hotkey), ADD_ROW(u"添加热键框", Hotkey),
    ADD_ROW(u"AddUpDown", UpDown), ADD_ROW(u"添加加减框", UpDown),
    ADD_ROW(u"AddSlider", Slider), ADD_ROW(u"添加滑块", Slider),
    ADD_ROW(u"AddProgress", Progress), ADD_ROW(u"添加进度条", Progress),
    ADD_ROW(u"AddTab", Tab), ADD_ROW(u"AddTab2", Tab2), ADD_ROW(u"AddTab3", Tab3), ADD_ROW(u"添加选项卡", Tab3),
    ADD_ROW(u"AddActiveX", ActiveX), ADD_ROW(u"添加集成控件", ActiveX),
    ADD_ROW(u"AddLink", Link), ADD_ROW(u"添加链接文本", Link),
    ADD_ROW(u"AddCustom", Custom), ADD_ROW(u"嵌入控件", Custom),
    ADD_ROW(u"AddStatusBar", StatusBar), ADD_ROW(u"添加状态栏", StatusBar),
    {u"Destroy", Member, kDestroy, kMemberMethod, 0, 0},
    {u"销毁", Member, kDestroy, kMemberMethod, 0, 0},
    {u"Flash", Member, kFlash, kMemberMethod, 0, 1},
    {u"闪烁", Member, kFlash, kMemberMethod, 0, 1},
    {u"GetClientPos", Member, kGetClientPos, kMemberMethod, 0, 4},
    {u"获取客户端位置", Member, kGetClientPos, kMemberMethod, 0, 4},
    {u"GetPos", Member, kGetPos, kMemberMethod, 0, 4},
    {u"获取位置", Member, kGetPos, kMemberMethod, 0, 4},
    {u"Hide", Member, kHide, kMemberMethod, 0, 0},
    {u"隐藏", Member, kHide, kMemberMethod, 0, 0},
    {u"Maximize", Member, kMaximize, kMemberMethod, 0, 0},
    {u"最大化", Member, kMaximize, kMemberMethod, 0, 0},
    {u"Minimize", Member, kMinimize, kMemberMethod, 0, 0},
    {u"最小化", Member, kMinimize, kMemberMethod, 0, 0},
    {u"Move", Member, kMove, kMemberMethod, 0, 4},
    {u"移动", Member, kMove, kMemberMethod, 0, 4},
    {u"OnEvent", Member, kOnEvent, kMemberMethod, 2, 3},
    {u"监听事件", Member, kOnEvent, kMemberMethod, 2, 3},
    {u"Opt", Member, kOpt, kMemberMethod, 1, 1},
    {u"参数", Member, kOpt, kMemberMethod, 1, 1},
    {u"Restore", Member, kRestore, kMemberMethod, 0, 0},
    {u"还原", Member, kRestore, kMemberMethod, 0, 0},
    {u"SetFont", Member, kSetFont, kMemberMethod, 0, 2},
    {u"设置字体", Member, kSetFont, kMemberMethod, 0, 2},
    {u"Show", Member, kShow, kMemberMethod, 0, 1},
    {u"显示", Member, kShow, kMemberMethod, 0, 1},
    {u"Submit", Member, kSubmit, kMemberMethod, 0, 1},
    {u"提交", Member, kSubmit, kMemberMethod, 0, 1},
    {u"__Item", Member, kItem, kMemberReadOnly, 1, 1},
    {u"项", Member, kItem, kMemberReadOnly, 1, 1},
    {u"Hwnd", Member, kHwnd, kMemberReadOnly, 0, 0},
    {u"句柄", Member, kHwnd, kMemberReadOnly, 0, 0},
    {u"Title", Member, kTitle, kMemberReadWrite, 0, 0},
    {u"标题", Member, kTitle, kMemberReadWrite, 0, 0},
    {u"Name", Member, kName, kMemberReadWrite, 0, 0},
    {u"名称", Member, kName, kMemberReadWrite, 0, 0},
    {u"FocusedCtrl", Member, kFocusedCtrl, kMemberReadOnly, 0, 0},
    {u"焦点", Member, kFocusedCtrl, kMemberReadOnly, 0, 0},
    {u"BackColor", Member, kBackColor, kMemberReadWrite, 0, 0},
    {u"背景色", Member, kBackColor, kMemberReadWrite, 0, 0},
    {u"MarginX", Member, kMarginX, kMemberReadWrite, 0, 0},
    {u"横边距", Member, kMarginX, kMemberReadWrite, 0, 0},
    {u"MarginY", Member, kMarginY, kMemberReadWrite, 0, 0},
    {u"纵边距", Member, kMarginY, kMemberReadWrite, 0, 0},
};
const size_t kGuiMemberCount = sizeof(kGuiMembers) / sizeof(kGuiMembers[0]);

void ConstructGui(ResultToken& result, Value** params, int count, int) {
    auto* g = new GuiType();
    result.result = ConstructInstance(result, g, params, count);
}

}  // namespace tdw::gui
