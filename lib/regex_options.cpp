/*
 * Splits leading option characters from a regular expression and turns them into PCRE compile
 * flags. ParsePatternOptions scans up to the first ")" and asks FlagOf about each character,
 * handling study and newline options itself. One unknown character drops the whole prefix.
 */
#include "lib/regex_options.h"
#include <pcre.h>

namespace tdw::regex {

namespace {

// Newline conventions, with \R widened to every Unicode newline for ANY.
constexpr int kNewlineMask = PCRE_NEWLINE_CR | PCRE_NEWLINE_LF | PCRE_NEWLINE_CRLF | PCRE_NEWLINE_ANY |
                             PCRE_NEWLINE_ANYCRLF | PCRE_BSR_ANYCRLF | PCRE_BSR_UNICODE;

// Case matters: "s" is a flag here, while "S" yields 0 and is left to the caller's switch.
int FlagOf(char16_t c) {
    switch (c) {
    case u'i': return PCRE_CASELESS;
    case u'm': return PCRE_MULTILINE;
    case u's': return PCRE_DOTALL;
    case u'x': return PCRE_EXTENDED;
    case u'A': return PCRE_ANCHORED;
    case u'D': return PCRE_DOLLAR_ENDONLY;
    case u'J': return PCRE_DUPNAMES;
    case u'U': return PCRE_UNGREEDY;
    case u'X': return PCRE_EXTRA;
    case u'C': return PCRE_AUTO_CALLOUT;
    default: return 0;
    }
}

// The conventions share bits, so the old one is cleared first: CR and LF merged would read as
// CRLF. The last one given wins.
void SetNewline(int& flags, int newline) { flags = (flags & ~kNewlineMask) | newline; }

}  // namespace

PatternOptions ParsePatternOptions(StringView pattern) {
    PatternOptions result;
    result.compileFlags = PCRE_UTF16;
    size_t close = pattern.find(u')');
    if (close == StringView::npos) return result;

    // Collected apart from result, so the early return below hands back untouched defaults.
    int flags = PCRE_UTF16;
    bool study = false;
    for (size_t i = 0; i < close; ++i) {
        char16_t c = pattern[i];
        if (int f = FlagOf(c)) {
            flags |= f;
            continue;
        }
        switch (c) {
        case u'S': study = true; break;
        case u'\n': SetNewline(flags, PCRE_NEWLINE_LF); break;
        case u'\r':
            if (i + 1 < close && pattern[i + 1] == u'\n') {
                SetNewline(flags, PCRE_NEWLINE_CRLF);
                ++i;
            } else {
                SetNewline(flags, PCRE_NEWLINE_CR);
            }
            break;
        case u'\a': SetNewline(flags, PCRE_NEWLINE_ANY | PCRE_BSR_UNICODE); break;
        case u' ':
        case u'\t': break;
        default: return result;  // not an option character: no prefix at all
        }
    }
    result.compileFlags = flags;
    result.study = study;
    // "i)abc" gives 2 and ")abc" gives 1, while "(a)b" stops at "(" and keeps 0.
    result.prefixLength = close + 1;
    return result;
}

}  // namespace tdw::regex
