#include "loader/bracket_scan.h"

namespace tdw {

void ScanBrackets(StringView s, BracketBalance& b) {
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (b.openQuote) {
            if (c == u'`') ++i;
            else if (c == b.openQuote) b.openQuote = 0;
            continue;
        }
        switch (c) {
        case u'`': ++i; break;
        case u'"':
        case u'\'': b.openQuote = c; break;
        case u'(':
        case u'[':
        case u'{':
            if (b.depth < 100) b.expected[b.depth] = c == u'(' ? u')' : c == u'[' ? u']' : u'}';
            ++b.depth;
            break;
        case u')':
        case u']':
        case u'}':
            if (b.depth == 0) {
                b.error = BracketBalance::kUnexpected;
                b.found = c;
                return;
            }
            if (b.depth <= 100 && b.expected[b.depth - 1] != c) {
                b.error = BracketBalance::kMismatch;
                b.want = b.expected[b.depth - 1];
                b.found = c;
                return;
            }
            --b.depth;
            break;
        default: break;
        }
    }
}

size_t FindMatchingCloser(StringView s, size_t start, char16_t stop, const std::vector<bool>* literal) {
    int depth = 0;
    int ternary = 0;  // "?" waiting for its ":" at depth zero
    auto isLit = [&](size_t i) { return literal && i < literal->size() && (*literal)[i]; };
    for (size_t i = start; i < s.size(); ++i) {
        char16_t c = s[i];
        if (isLit(i)) continue;
        if (c == u'"' || c == u'\'') {
            for (++i; i < s.size(); ++i) {
                if (isLit(i)) continue;
                if (s[i] == u'`') { ++i; continue; }
                if (s[i] == c) break;
            }
            continue;
        }
        if (c == u'`') { ++i; continue; }
        if (depth == 0) {
            if (stop && c == stop) {
                if (c != u':' || ternary == 0) {
                    if (!(c == u':' && i + 1 < s.size() && s[i + 1] == u'=')) return i;
                }
            }
            if (!stop && (c == u',' || c == u')' || c == u']' || c == u'}')) return i;
        }
        switch (c) {
        case u'(':
        case u'[':
        case u'{': ++depth; break;
        case u')':
        case u']':
        case u'}':
            if (depth == 0) return i;
            --depth;
            break;
        case u'?':
            if (depth == 0) ++ternary;
            break;
        case u':':
            if (depth == 0 && !(i + 1 < s.size() && s[i + 1] == u'=')) {
                if (ternary > 0) --ternary;
                else if (!stop) return i;
            }
            break;
        default: break;
        }
    }
    return s.size();
}

}  // namespace tdw
