#include "lib/file_options.h"
#include "lib/text_codec.h"

namespace tdw::lib {

namespace {
bool IsSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsRawWord(StringView w) {
    return w.size() == 3 && (w[0] | 0x20) == 'r' && (w[1] | 0x20) == 'a' && (w[2] | 0x20) == 'w';
}
}  // namespace

bool ParseFileOptions(StringView text, bool allowLimit, FileOptions& out) {
    FileOptions o;
    size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            if (text[i] == u'\n') o.translateNewlines = true;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        StringView word = text.substr(i, end - i);
        i = end;
        if (word.size() >= 12) {
            // Long words are only recognised at the very end of the options.
            size_t rest = i;
            while (rest < text.size() && IsSeparator(text[rest]) && text[rest] != u'\n') ++rest;
            if (rest < text.size()) return false;
        }
        if (word[0] >= u'0' && word[0] <= u'9') return false;
        if (IsRawWord(word)) {
            o.raw = true;
        } else if ((word[0] | 0x20) == 'm' && word.size() > 1 && word[1] >= u'0' && word[1] <= u'9') {
            if (!allowLimit) return false;
            uint64_t n = 0;
            for (char16_t c : word.substr(1)) {
                if (c < u'0' || c > u'9') return false;
                n = n > (UINT64_MAX - 9) / 10 ? UINT64_MAX : n * 10 + uint64_t(c - u'0');
            }
            o.hasLimit = true;
            o.limit = n;
        } else if (auto cp = codec::ParseEncoding(word, false)) {
            o.hasEncoding = true;
            o.codePage = *cp;
        } else {
            return false;
        }
    }
    out = o;
    return true;
}

}  // namespace tdw::lib
