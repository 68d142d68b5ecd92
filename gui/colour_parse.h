// Colour values of the Gui option languages: the sixteen basic colour names, "Default",
// or six hexadecimal digits RRGGBB.
#pragma once
#include <cstdint>
#include <optional>
#include "exec/text.h"

namespace tdw::gui {

// A parsed colour: `isDefault` means the system colour; otherwise `bgr` holds the colour in
// the system's 0x00BBGGRR order.
struct Colour {
    bool isDefault = false;
    uint32_t bgr = 0;
};

// Names fold ASCII case; any other text is read as hexadecimal RRGGBB (an optional "0x",
// then hex digits). Text that is neither gives nullopt.
std::optional<Colour> ParseColour(StringView text);
// 0xRRGGBB <-> 0x00BBGGRR.
inline uint32_t RgbToBgr(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }
inline uint32_t BgrToRgb(uint32_t bgr) { return RgbToBgr(bgr); }
// Six upper-case hex digits of the colour as RRGGBB.
String FormatColourHex(uint32_t bgr);

}  // namespace tdw::gui
