#include "gui/option_words_parse.h"
#include <charconv>
#include <string>
#include "exec/text_compare.h"

namespace tdw::gui {

namespace {

// Option numbers are short; anything outside ASCII makes the text not a number.
bool Narrow(StringView text, std::string& out) {
    out.clear();
    for (char16_t c : text) {
        if (c > 127) return false;
        out.push_back(char(c));
    }
    return true;
}

}  // namespace

std::optional<int64_t> ParseOptionInteger(StringView text) {
    std::string s;
    if (text.empty() || !Narrow(text, s)) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -int64_t(value) : int64_t(value);
}

std::optional<double> ParseOptionNumber(StringView text) {
    if (auto i = ParseOptionInteger(text)) return double(*i);
    std::string s;
    if (text.empty() || !Narrow(text, s)) return std::nullopt;
    size_t i = s[0] == '+' ? 1 : 0;  // from_chars takes "-" but not "+"
    if (i >= s.size()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

bool WordEquals(StringView word, StringView name) { return EqualsNoCase(word, name); }

bool WordStartsWith(StringView word, StringView prefix) {
    return word.size() >= prefix.size() && EqualsNoCase(word.substr(0, prefix.size()), prefix);
}

int MulDivRound(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t p = int64_t(a) * b;
    bool negative = (p < 0) != (c < 0);
    int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -int64_t(c) : c;
    int64_t q = (ap + ac / 2) / ac;
    return int(negative ? -q : q);
}

bool FlagWord(const OptionWord& w, StringView name, std::optional<bool>& target) {
    if (!WordStartsWith(w.text, name)) return false;
    StringView rest = w.text.substr(name.size());
    bool on = !w.remove;
    if (!rest.empty()) {
        auto n = ParseOptionInteger(rest);
        if (!n) return false;
        if (*n == 0) on = false;
    }
    target = on;
    return true;
}

}  // namespace tdw::gui
