// The process-wide font cache shared by every Gui: up to 200 fonts, each created once for
// its attributes. Entry 0 is the system's default GUI font.
#pragma once
#include <windows.h>
#include "exec/exec_result.h"
#include "gui/font_options_parse.h"

namespace tdw::gui {

inline constexpr int kMaxFonts = 200;

// The index of a font with these attributes, creating it if needed. On failure raises
// "太多字体." or "无法创建字体." and returns -1.
int FindOrCreateFont(const FontAttributes& attrs);
HFONT FontHandle(int index);
const FontAttributes& FontAttrs(int index);
// The cache index of a font handle; 0 (the default font) when it is not cached.
int FontIndexOf(HFONT font);
// Whether the system knows a font family of that name.
bool FontFamilyExists(StringView face);
// Builds a font from `base` with the options and face of SetFont; colour goes to `colour`.
// Returns the new font index, or -1 after raising an error.
int FontFromOptions(int base, StringView options, StringView face, std::optional<Colour>& colour);

// Screen DPI (vertical), as used for font heights and Gui scaling.
int ScreenDpi();

}  // namespace tdw::gui
