// The window option words of a Gui (its constructor's options and Opt), and the style bits
// they stand for.
#pragma once
#include <cstdint>
#include <optional>
#include "gui/option_words_parse.h"

namespace tdw::gui {

// Window style bits, as the system defines them.
namespace ws {
inline constexpr uint32_t kPopup = 0x80000000, kChild = 0x40000000, kDisabled = 0x08000000,
                          kClipSiblings = 0x04000000, kCaption = 0x00C00000, kBorder = 0x00800000,
                          kSysMenu = 0x00080000, kSizeBox = 0x00040000, kMinimizeBox = 0x00020000,
                          kMaximizeBox = 0x00010000, kVisible = 0x10000000;
inline constexpr uint32_t kExTopmost = 0x8, kExAcceptFiles = 0x10, kExToolWindow = 0x80;
// A new Gui: popup, clip-siblings, caption, system menu and minimize box.
inline constexpr uint32_t kGuiDefault = kPopup | kClipSiblings | kCaption | kSysMenu | kMinimizeBox;
}  // namespace ws

enum class WindowOptionKind {
    Owner, Parent, AlwaysOnTop, Border, Caption, Disabled, LastFound, MaximizeBox, MinimizeBox,
    MinSize, MaxSize, OwnDialogs, Resize, SysMenu, Theme, ToolWindow, DPIScale, ExStyle, Style,
};

struct WindowOption {
    WindowOptionKind kind = WindowOptionKind::Style;
    bool remove = false;
    bool hasNumber = false;  // Owner/Parent handle, or the bits of E and plain numbers
    int64_t number = 0;
    std::optional<int> width, height;  // MinSize/MaxSize: each given part
};

// The meaning of one word, or nullopt when it is no window option.
std::optional<WindowOption> ParseWindowOption(const OptionWord& word);

struct WindowStyles {
    uint32_t style = ws::kGuiDefault;
    uint32_t exStyle = 0;
};
// Applies the style bits that a word adds or removes (options without style bits, such as
// LastFound or MinSize, leave the styles alone). Owner turns a child into a popup, Parent
// does the reverse and -Parent makes a popup again.
void ApplyWindowStyleBits(const WindowOption& opt, WindowStyles& styles);

}  // namespace tdw::gui
