// The font option language of SetFont ("s12 bold cRed", "号12 粗体 色Red").
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include "exec/text.h"
#include "gui/colour_parse.h"

namespace tdw::gui {

// The attributes that make a font distinct in the font cache.
struct FontAttributes {
    String face;
    int height = 0;  // negative: character height in pixels
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int quality = 0;
    bool operator==(const FontAttributes&) const = default;
};

// What the options change; applied on top of a base font.
struct FontOptions {
    std::optional<int> points;   // S n, already rounded
    std::optional<int> weight;
    std::optional<int> quality;
    std::optional<bool> italic, underline, strikeOut;
    std::optional<Colour> colour;
};

// Parses the words in order (a later word overrides an earlier one; "norm" resets weight
// and the three styles). onError(word) is called for words that are no font option: true
// continues with the next word, false stops (the result is false).
bool ParseFontOptions(StringView text, FontOptions& out, const std::function<bool(StringView)>& onError);

// Font height for a size in points at the given vertical DPI: −(points × dpi / 72), rounded.
int FontHeightForPoints(int points, int dpi);
// Applies size, weight, quality and style changes to a base font.
void ApplyFontOptions(const FontOptions& opts, int dpi, FontAttributes& font);

}  // namespace tdw::gui
