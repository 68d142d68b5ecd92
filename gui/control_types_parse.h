// The control types a Gui can add, their names in both languages, their window classes,
// and the events each type raises.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::gui {

enum class CtrlType : uint8_t {
    None = 0, Text, Pic, GroupBox, Button, CheckBox, Radio, DDL, ComboBox, ListBox, ListView, TreeView,
    Edit, DateTime, MonthCal, Hotkey, UpDown, Slider, Progress, Tab, Tab2, Tab3, ActiveX, Link, Custom,
    StatusBar,
};
inline constexpr int kCtrlTypeCount = 26;

struct CtrlTypeInfo {
    const char16_t* english;     // also the Type property ("Tab2", "Tab3")
    const char16_t* chinese;
    const char16_t* windowClass; // null: given by the Class option (Custom)
};

const CtrlTypeInfo& TypeInfo(CtrlType t);
// Type names of both languages, ASCII case folded; "DropDownList" and "Picture" as well.
CtrlType FindControlType(StringView name);
// Types whose third Add argument is an Array (items, or column titles).
bool TakesItemArray(CtrlType t);
inline bool IsTabType(CtrlType t) { return t == CtrlType::Tab || t == CtrlType::Tab2 || t == CtrlType::Tab3; }
// DDL, ComboBox, ListBox and the tabs share Add/Delete.
inline bool IsListType(CtrlType t) {
    return t == CtrlType::DDL || t == CtrlType::ComboBox || t == CtrlType::ListBox || IsTabType(t);
}

// Event codes: 1–5 are the Gui's own, 6–16 the controls'.
enum class GuiEvent : uint8_t {
    None = 0, DropFiles, Close, Escape, Size, ContextMenu,
    Change, Click, DoubleClick, ColClick, ItemCheck, ItemSelect, ItemFocus, ItemExpand, ItemEdit, Focus,
    LoseFocus,
};
inline constexpr int kGuiEventCount = 17;

// English or Chinese event name (ASCII case folded) -> code, or None.
GuiEvent FindEventName(StringView name);
StringView EventEnglishName(GuiEvent e);
inline bool IsGuiLevelEvent(GuiEvent e) { return e >= GuiEvent::DropFiles && e <= GuiEvent::ContextMenu; }
// Whether a control of this type raises the event (ContextMenu always).
bool ControlAcceptsEvent(CtrlType t, GuiEvent e);
// How many parameters a handler receives, the Gui or control first.
int EventParamCount(CtrlType t, GuiEvent e);

}  // namespace tdw::gui
