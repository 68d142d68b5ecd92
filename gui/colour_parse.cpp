#include "gui/colour_parse.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

struct NamedColour {
    const char16_t* name;
    uint32_t rgb;
};

constexpr NamedColour kColours[] = {
    {u"Black", 0x000000},  {u"Silver", 0xC0C0C0}, {u"Gray", 0x808080},   {u"White", 0xFFFFFF},
    {u"Maroon", 0x800000}, {u"Red", 0xFF0000},    {u"Purple", 0x800080}, {u"Fuchsia", 0xFF00FF},
    {u"Green", 0x008000},  {u"Lime", 0x00FF00},   {u"Olive", 0x808000},  {u"Yellow", 0xFFFF00},
    {u"Navy", 0x000080},   {u"Blue", 0x0000FF},   {u"Teal", 0x008080},   {u"Aqua", 0x00FFFF},
};

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<Colour> ParseColour(StringView text) {
    if (WordEquals(text, u"Default")) return Colour{true, 0};
    for (const auto& c : kColours)
        if (WordEquals(text, c.name)) return Colour{false, RgbToBgr(c.rgb)};
    StringView hex = text;
    if (hex.size() > 2 && hex[0] == u'0' && (hex[1] == u'x' || hex[1] == u'X')) hex.remove_prefix(2);
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    uint32_t rgb = 0;
    for (char16_t ch : hex) {
        int d = HexDigit(ch);
        if (d < 0) return std::nullopt;
        rgb = (rgb << 4) | uint32_t(d);
    }
    return Colour{false, RgbToBgr(rgb & 0xFFFFFF)};
}

String FormatColourHex(uint32_t bgr) {
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    uint32_t rgb = BgrToRgb(bgr);
    String out(6, u'0');
    for (int i = 5; i >= 0; --i, rgb >>= 4) out[size_t(i)] = kDigits[rgb & 0xF];
    return out;
}

}  // namespace tdw::gui
