#include "loader/escapes.h"

namespace tdw {

char16_t EscapedChar(char16_t c) {
    switch (c) {
    case u'a': return 7;
    case u'b': return 8;
    case u'f': return 12;
    case u'n': return 10;
    case u'r': return 13;
    case u's': return u' ';
    case u't': return 9;
    case u'v': return 11;
    default: return c;
    }
}

void TranslateEscapes(StringView in, String& out, std::vector<bool>& literal) {
    out.clear();
    literal.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == u'`' && i + 1 < in.size()) {
            out.push_back(EscapedChar(in[++i]));
            literal.resize(out.size(), false);
            literal.back() = true;
        } else {
            out.push_back(in[i]);
        }
    }
    if (!literal.empty()) literal.resize(out.size(), false);
}

}  // namespace tdw
