// The option prefix of patterns: which characters are options, newline conventions, and
// texts that have no prefix at all.
#include <gtest/gtest.h>
#include <pcre.h>

#include "lib/regex_options.h"

using tdw::regex::ParsePatternOptions;

namespace {

struct OptionCase {
    const char16_t* pattern;
    int flags;      // without the UTF-16 flag, which is always set
    bool study;
    size_t prefix;  // 0: no prefix
};

constexpr int kLF = PCRE_NEWLINE_LF, kCR = PCRE_NEWLINE_CR, kCRLF = PCRE_NEWLINE_CRLF;
constexpr int kANY = PCRE_NEWLINE_ANY | PCRE_BSR_UNICODE;

const OptionCase kCases[] = {
    {u"i)abc", PCRE_CASELESS, false, 2},
    {u"i)", PCRE_CASELESS, false, 2},
    {u")abc", 0, false, 1},
    {u"abc", 0, false, 0},
    {u"(abc)", 0, false, 0},          // "(" is not an option character
    {u"I)a", 0, false, 0},            // options are case-sensitive
    {u"ab)c", 0, false, 0},
    {u"i\u00e9)x", 0, false, 0},     // above code 120
    {u"i x\t)", PCRE_CASELESS | PCRE_EXTENDED, false, 5},
    {u"imsxADJUXC)", PCRE_CASELESS | PCRE_MULTILINE | PCRE_DOTALL | PCRE_EXTENDED | PCRE_ANCHORED |
                         PCRE_DOLLAR_ENDONLY | PCRE_DUPNAMES | PCRE_UNGREEDY | PCRE_EXTRA | PCRE_AUTO_CALLOUT,
     false, 11},
    {u"S)abc", 0, true, 2},
    {u"iS)", PCRE_CASELESS, true, 3},
    {u"m\n)^b", PCRE_MULTILINE | kLF, false, 3},
    {u"\r)", kCR, false, 2},
    {u"\r\n)", kCRLF, false, 3},
    {u"\n\r)", kCR, false, 3},        // a later newline option replaces an earlier one
    {u"\r\n\n)", kLF, false, 4},
    {u"\a)", kANY, false, 2},
    {u"\a\n)", kLF, false, 3},        // LF also drops the widened \R of ANY
    {u"\n\a)", kANY, false, 3},
    {u"i)x)", PCRE_CASELESS, false, 2},  // only the first ")" ends the prefix
    {u"", 0, false, 0},
};

TEST(RegexOptions, PrefixTable) {
    for (const OptionCase& c : kCases) {
        auto o = ParsePatternOptions(c.pattern);
        SCOPED_TRACE(testing::Message() << "case #" << (&c - kCases));
        EXPECT_EQ(o.compileFlags, c.flags | PCRE_UTF16);
        EXPECT_EQ(o.study, c.study);
        EXPECT_EQ(o.prefixLength, c.prefix);
    }
}

}  // namespace
