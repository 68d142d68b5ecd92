#include "gui/control_types_parse.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

constexpr CtrlTypeInfo kTypes[kCtrlTypeCount] = {
    {u"", u"", nullptr},
    {u"Text", u"文本", u"static"},
    {u"Pic", u"图片", u"static"},
    {u"GroupBox", u"组合框", u"button"},
    {u"Button", u"按钮", u"button"},
    {u"CheckBox", u"多选框", u"button"},
    {u"Radio", u"单选框", u"button"},
    {u"DDL", u"下拉列表框", u"ComboBox"},
    {u"ComboBox", u"下拉输入框", u"ComboBox"},
    {u"ListBox", u"列表框", u"ListBox"},
    {u"ListView", u"列表视图", u"SysListView32"},
    {u"TreeView", u"树视图", u"SysTreeView32"},
    {u"Edit", u"编辑框", u"Edit"},
    {u"DateTime", u"日期框", u"SysDateTimePick32"},
    {u"MonthCal", u"日历", u"SysMonthCal32"},
    {u"Hotkey", u"热键框", u"msctls_hotkey32"},
    {u"UpDown", u"加减框", u"msctls_updown32"},
    {u"Slider", u"滑块", u"msctls_trackbar32"},
    {u"Progress", u"进度条", u"msctls_progress32"},
    {u"Tab", u"Tab", u"SysTabControl32"},
    {u"Tab2", u"Tab2", u"SysTabControl32"},
    {u"Tab3", u"选项卡", u"SysTabControl32"},
    {u"ActiveX", u"集成控件", u"AtlAxWin"},
    {u"Link", u"链接文本", u"SysLink"},
    {u"Custom", u"嵌入控件", nullptr},
    {u"StatusBar", u"状态栏", u"msctls_statusbar32"},
};

constexpr const char16_t* kEventEnglish[kGuiEventCount] = {
    u"", u"DropFiles", u"Close", u"Escape", u"Size", u"ContextMenu", u"Change", u"Click", u"DoubleClick",
    u"ColClick", u"ItemCheck", u"ItemSelect", u"ItemFocus", u"ItemExpand", u"ItemEdit", u"Focus", u"LoseFocus",
};
constexpr const char16_t* kEventChinese[kGuiEventCount] = {
    u"", u"拖动文件", u"关闭", u"退出", u"大小", u"关联菜单", u"改变", u"点击", u"双击",
    u"列表头被点击", u"项选中", u"项选择", u"项焦点", u"项折叠", u"项编辑", u"焦点", u"失去焦点",
};

constexpr uint32_t Bit(GuiEvent e) { return 1u << unsigned(e); }

uint32_t EventsOf(CtrlType t) {
    using E = GuiEvent;
    switch (t) {
        case CtrlType::Text: case CtrlType::Pic: return Bit(E::Click) | Bit(E::DoubleClick);
        case CtrlType::Button: case CtrlType::CheckBox: case CtrlType::Radio:
            return Bit(E::Click) | Bit(E::DoubleClick) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::DDL: return Bit(E::Change) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::ComboBox: case CtrlType::ListBox:
            return Bit(E::Change) | Bit(E::DoubleClick) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::ListView:
            return Bit(E::DoubleClick) | Bit(E::ColClick) | Bit(E::Click) | Bit(E::ItemFocus) | Bit(E::ItemSelect) |
                   Bit(E::ItemCheck) | Bit(E::ItemEdit) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::TreeView:
            return Bit(E::ItemSelect) | Bit(E::DoubleClick) | Bit(E::Click) | Bit(E::ItemExpand) | Bit(E::ItemCheck) |
                   Bit(E::ItemEdit) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::Edit: case CtrlType::DateTime: return Bit(E::Change) | Bit(E::Focus) | Bit(E::LoseFocus);
        case CtrlType::MonthCal: case CtrlType::Hotkey: case CtrlType::UpDown: case CtrlType::Slider:
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: return Bit(E::Change);
        case CtrlType::Link: return Bit(E::Click);
        case CtrlType::StatusBar: return Bit(E::Click) | Bit(E::DoubleClick);
        default: return 0;
    }
}

}  // namespace

const CtrlTypeInfo& TypeInfo(CtrlType t) { return kTypes[int(t) < kCtrlTypeCount ? int(t) : 0]; }

CtrlType FindControlType(StringView name) {
    if (name.empty()) return CtrlType::None;
    if (WordEquals(name, u"DropDownList")) return CtrlType::DDL;
    if (WordEquals(name, u"Picture")) return CtrlType::Pic;
    for (int i = 1; i < kCtrlTypeCount; ++i)
        if (WordEquals(name, kTypes[i].english) || name == kTypes[i].chinese) return CtrlType(i);
    return CtrlType::None;
}

bool TakesItemArray(CtrlType t) {
    return t == CtrlType::DDL || t == CtrlType::ComboBox || t == CtrlType::ListBox || t == CtrlType::ListView ||
           IsTabType(t);
}

GuiEvent FindEventName(StringView name) {
    if (name.empty()) return GuiEvent::None;
    for (int i = 1; i < kGuiEventCount; ++i)
        if (WordEquals(name, kEventEnglish[i]) || name == kEventChinese[i]) return GuiEvent(i);
    return GuiEvent::None;
}

StringView EventEnglishName(GuiEvent e) { return kEventEnglish[int(e) < kGuiEventCount ? int(e) : 0]; }

bool ControlAcceptsEvent(CtrlType t, GuiEvent e) {
    if (e == GuiEvent::ContextMenu) return t != CtrlType::None;
    return (EventsOf(t) & Bit(e)) != 0;
}

int EventParamCount(CtrlType t, GuiEvent e) {
    switch (e) {
        case GuiEvent::DropFiles: return 5;
        case GuiEvent::Close: case GuiEvent::Escape: return 1;
        case GuiEvent::Size: return 4;
        case GuiEvent::ContextMenu: return t == CtrlType::None ? 6 : 5;
        case GuiEvent::ItemCheck: case GuiEvent::ItemExpand: return 3;
        case GuiEvent::ItemSelect: return t == CtrlType::ListView ? 3 : 2;
        case GuiEvent::Click: return t == CtrlType::Link ? 3 : 2;
        default: return 2;
    }
}

}  // namespace tdw::gui
