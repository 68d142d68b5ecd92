#include "gui/font_options_parse.h"
#include <cmath>
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

enum class Flag { Bold, Italic, Norm, Underline, Strike };

struct FontFlagWord {
    const char16_t* text;
    Flag flag;
};

constexpr FontFlagWord kFlags[] = {
    {u"bold", Flag::Bold},     {u"粗体", Flag::Bold},      {u"加粗", Flag::Bold},
    {u"italic", Flag::Italic}, {u"斜体", Flag::Italic},    {u"norm", Flag::Norm},
    {u"正常", Flag::Norm},     {u"underline", Flag::Underline}, {u"下划线", Flag::Underline},
    {u"strike", Flag::Strike}, {u"删除线", Flag::Strike},
};

// The rest of a word after its one-letter (or one-character Chinese) prefix.
bool TakePrefix(StringView word, char16_t ascii, char16_t chinese, StringView& rest) {
    if (word.empty()) return false;
    char16_t c = word[0];
    if (c == ascii || c == char16_t(ascii - 32) || c == chinese) {
        rest = word.substr(1);
        return true;
    }
    return false;
}

}  // namespace

bool ParseFontOptions(StringView text, FontOptions& out, const std::function<bool(StringView)>& onError) {
    return ForEachOptionWord(text, [&](const OptionWord& w) {
        StringView word = w.raw;  // font words take no sign
        for (const auto& f : kFlags) {
            if (!WordEquals(word, f.text)) continue;
            switch (f.flag) {
                case Flag::Bold: out.weight = 700; break;
                case Flag::Italic: out.italic = true; break;
                case Flag::Underline: out.underline = true; break;
                case Flag::Strike: out.strikeOut = true; break;
                case Flag::Norm:
                    out.weight = 400;
                    out.italic = out.underline = out.strikeOut = false;
                    break;
            }
            return true;
        }
        StringView rest;
        if (TakePrefix(word, u's', u'号', rest)) {
            if (auto n = ParseOptionNumber(rest)) {
                out.points = int(std::floor(*n + 0.5));
                return true;
            }
        } else if (TakePrefix(word, u'w', u'重', rest)) {
            if (auto n = ParseOptionInteger(rest)) {
                out.weight = int(*n);
                return true;
            }
        } else if (TakePrefix(word, u'q', u'质', rest)) {
            if (auto n = ParseOptionInteger(rest)) {
                out.quality = int(*n);
                return true;
            }
        } else if (TakePrefix(word, u'c', u'色', rest)) {
            if (auto c = ParseColour(rest)) {
                out.colour = *c;
                return true;
            }
        }
        return onError(word);
    });
}

int FontHeightForPoints(int points, int dpi) { return -MulDivRound(points, dpi, 72); }

void ApplyFontOptions(const FontOptions& o, int dpi, FontAttributes& font) {
    if (o.points) font.height = FontHeightForPoints(*o.points, dpi);
    if (o.weight) font.weight = *o.weight;
    if (o.quality) font.quality = *o.quality;
    if (o.italic) font.italic = *o.italic;
    if (o.underline) font.underline = *o.underline;
    if (o.strikeOut) font.strikeOut = *o.strikeOut;
}

}  // namespace tdw::gui
