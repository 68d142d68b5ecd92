#include "gui/show_options_parse.h"
#include "exec/text_compare.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

enum class Act { AutoSize, Center, CenterX, CenterY, Minimize, Maximize, Restore, NoActivate, NA, Hide, X, Y, W, H };

struct ShowWord {
    const char16_t* text;
    Act act;
};

// Longer words before the shorter words they start with ("NoActivate" before "NA",
// "xCenter" before "X"n, "Hide" before "H"n).
constexpr ShowWord kWords[] = {
    {u"AutoSize", Act::AutoSize}, {u"xCenter", Act::CenterX},     {u"yCenter", Act::CenterY},
    {u"Center", Act::Center},     {u"Minimize", Act::Minimize},   {u"Maximize", Act::Maximize},
    {u"Restore", Act::Restore},   {u"NoActivate", Act::NoActivate}, {u"NA", Act::NA},
    {u"Hide", Act::Hide},
    {u"自适应大小", Act::AutoSize}, {u"水平居中", Act::CenterX}, {u"垂直居中", Act::CenterY},
    {u"居中", Act::Center},       {u"最小化", Act::Minimize},     {u"最大化", Act::Maximize},
    {u"还原", Act::Restore},      {u"不激活", Act::NoActivate},   {u"原样", Act::NA},
    {u"隐藏", Act::Hide},
    {u"X", Act::X}, {u"Y", Act::Y}, {u"W", Act::W}, {u"H", Act::H},
    {u"横", Act::X}, {u"纵", Act::Y}, {u"宽", Act::W}, {u"高", Act::H},
};

bool IsResumeChar(char16_t c) {
    static const StringView kResume = u"ACMNRXYWHacmnrxywh自居水垂最还不原隐横纵宽高";
    return kResume.find(c) != StringView::npos;
}

// A signed decimal number at text[i]; advances i past it.
std::optional<int> TakeNumber(StringView text, size_t& i) {
    size_t j = i;
    if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) ++j;
    size_t digits = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j == digits) return std::nullopt;
    auto n = ParseOptionInteger(text.substr(i, j - i));
    if (!n) return std::nullopt;
    i = j;
    return int(*n);
}

}  // namespace

bool ParseShowOptions(StringView text, ShowOptions& out, const std::function<bool(StringView)>& onError) {
    size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        StringView rest = text.substr(i);
        bool matched = false;
        for (const auto& w : kWords) {
            StringView word(w.text);
            if (!WordStartsWith(rest, word)) continue;
            size_t next = i + word.size();
            switch (w.act) {
                case Act::X: case Act::Y: case Act::W: case Act::H: {
                    auto n = TakeNumber(text, next);
                    if (!n) continue;  // a letter without a number is no option
                    (w.act == Act::X ? out.x : w.act == Act::Y ? out.y : w.act == Act::W ? out.w : out.h) = *n;
                    break;
                }
                case Act::AutoSize: out.autoSize = true; break;
                case Act::Center: out.centerX = out.centerY = true; break;
                case Act::CenterX: out.centerX = true; break;
                case Act::CenterY: out.centerY = true; break;
                case Act::Minimize: out.state = ShowState::Minimize; break;
                case Act::Maximize: out.state = ShowState::Maximize; break;
                case Act::Restore: out.state = ShowState::Restore; break;
                case Act::NoActivate: out.state = ShowState::NoActivate; break;
                case Act::NA: out.state = ShowState::NA; break;
                case Act::Hide: out.hide = true; break;
            }
            i = next;
            matched = true;
            break;
        }
        if (matched) continue;
        size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        if (!onError(text.substr(i, end - i))) return false;
        // Resume at the next option letter after the bad one.
        ++i;
        while (i < text.size() && !IsResumeChar(text[i])) ++i;
    }
    return true;
}

}  // namespace tdw::gui
