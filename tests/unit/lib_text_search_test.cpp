// Position rules of the text functions: InStr, SubStr, StrReplace and the case modes.
#include <gtest/gtest.h>
#include <optional>
#include "lib/case_folding.h"
#include "lib/case_sense.h"
#include "lib/text_compare_modes.h"
#include "lib/text_search.h"

namespace tdw::lib {
namespace {

// Checks the text functions on literal tables: searching in both directions, cutting substrings,
// replacing, parsing a case mode, folding and comparing. Positions given to and returned by
// InStrPosition count from 1, with 0 for no match, while FindForward counts from 0 and reports
// kNotFound. The same CaseSense values steer search, replacement and comparison, so the tables
// also pin which letters each mode treats as equal.
struct InStrCase {
    const char16_t* hay;
    const char16_t* needle;
    std::optional<int64_t> start;
    int64_t occurrence;
    int64_t expected;
};

TEST(InStrPosition, ForwardBackwardAndOccurrences) {
    // A negative start searches from right to left and counts occurrences in that direction, so -1
    // with occurrence 2 finds the first comma of "a,b,c" at 2. The returned position still counts
    // from the left. An omitted start acts like 1. A start of 0, or an occurrence of 0 or less,
    // finds nothing. For the limit on a match's end, -2 in "abcabc" means position 5: the "c" at 6
    // is out of reach and the one at 3 is returned.
    const InStrCase cases[] = {
        {u"a,b,c", u",", -1, 1, 4},  {u"a,b,c", u",", -1, 2, 2},  {u"a,b,c", u",", 0, 1, 0},
        {u"a,b,c", u",", -1, 3, 0},  {u"a,b,c", u",", 1, 1, 2},   {u"a,b,c", u",", 3, 1, 4},
        {u"a,b,c", u",", 1, 2, 4},   {u"a,b,c", u",", 6, 1, 0},   {u"a,b,c", u",", 7, 1, 0},
        {u"a,b,c", u",", 1, 0, 0},   {u"a,b,c", u",", -1, 0, 0},  {u"a,b,c", u",", 1, -1, 0},
        {u"a,b,c", u",", {}, 1, 2},  {u"a,b,c", u",", {}, 2, 4},
        // Matches never overlap, in either direction.
        {u"aaaa", u"aa", 1, 2, 3},   {u"aaaa", u"aa", 1, 3, 0},   {u"aaaa", u"aa", -1, 1, 3},
        {u"aaaa", u"aa", -1, 2, 1},  {u"aaaa", u"aa", -1, 3, 0},
        // A negative start limits where a match may end.
        {u"abcabc", u"c", -2, 1, 3}, {u"abcabc", u"bc", -2, 1, 2}, {u"abcabc", u"c", -1, 1, 6},
        {u"ab", u"b", -5, 1, 0},     {u"ab", u"a", -2, 1, 1},     {u"ab", u"b", -3, 1, 0},
        {u"abc", u"abcd", -1, 1, 0}, {u"abc", u"abc", 1, 1, 1},   {u"abc", u"abcd", 1, 1, 0},
        {u"", u"x", {}, 1, 0},       {u"中文中文", u"文", -1, 1, 4},
    };
    for (const auto& c : cases) {
        // 99 is only a label in the failure message for an omitted start; no row uses it as a real
        // start.
        EXPECT_EQ(InStrPosition(c.hay, c.needle, CaseSense::Off, c.start, c.occurrence), c.expected)
            << "start " << c.start.value_or(99) << " occurrence " << c.occurrence;
    }
}

TEST(InStrPosition, CaseModes) {
    EXPECT_EQ(InStrPosition(u"ABC", u"b", CaseSense::Off, {}, 1), 2);
    EXPECT_EQ(InStrPosition(u"ABC", u"b", CaseSense::On, {}, 1), 0);
    // Only A-Z fold by default; the locale mode folds other letters as well.
    EXPECT_EQ(InStrPosition(u"ÄBC", u"ä", CaseSense::Off, {}, 1), 0);
    EXPECT_EQ(InStrPosition(u"ÄBC", u"ä", CaseSense::Locale, {}, 1), 1);
    // A start of -1 takes the backward search, which has to fold by the same mode as the forward
    // one.
    EXPECT_EQ(InStrPosition(u"xΣy", u"σ", CaseSense::Locale, -1, 1), 2);
    EXPECT_EQ(InStrPosition(u"xΣy", u"σ", CaseSense::On, -1, 1), 0);
}

TEST(FindForward, AsciiFoldingSearch) {
    struct Case {
        const char16_t* hay;
        const char16_t* needle;
        size_t from;
        size_t expected;
    };
    // The from argument is a lower bound and the result still counts from the start of the text:
    // "b" in "abab" from 2 is found at 3. An empty needle matches at from itself, even at the end
    // of the text. '@', '[' and '`' border the letter ranges and must match exactly while the
    // letters beside them fold. "ABCABD" and "AAB" make the search resume after a partial match
    // fails.
    const Case cases[] = {
        {u"xxAbC", u"abc", 0, 2},  {u"xxabc", u"ABC", 0, 2},  {u"aBcAbC", u"abc", 1, 3},
        {u"ab[AB", u"[ab", 0, 2},  {u"@`AZ", u"`az", 0, 1},   {u"a_b", u"_B", 0, 1},
        {u"abab", u"b", 2, 3},     {u"abc", u"", 1, 1},       {u"abc", u"", 3, 3},
        {u"abc", u"abcd", 0, kNotFound}, {u"abC", u"c", 3, kNotFound}, {u"äÄ", u"Ä", 0, 1},
        {u"ABCABD", u"abd", 0, 3}, {u"AAB", u"ab", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindForward(c.hay, c.needle, c.from, CaseSense::Off), c.expected)
            << "needle at " << c.from << " expected " << c.expected;
}

TEST(SubStrSpan, StartAndLengthRules) {
    struct Case {
        int64_t start;
        std::optional<int64_t> length;
        const char16_t* expected;
    };
    const StringView abc = u"abcdef";
    // Start counts from 1, or from the end when negative, and one too far left is moved to the
    // first character: -10 with length 2 gives "ab". Start 0 or one past the end gives nothing. A
    // negative length leaves off that many characters at the end, so 2 with -2 gives "bcd". The
    // INT64 rows guard against overflow in the sums: start 3 with length INT64_MAX has to stop at
    // the four characters that remain.
    const Case cases[] = {
        {-1, {}, u"f"},  {2, -2, u"bcd"}, {0, {}, u""},    {7, {}, u""},      {6, {}, u"f"},   {1, {}, u"abcdef"},
        {2, 3, u"bcd"},  {2, 0, u""},     {2, 100, u"bcdef"}, {-3, 2, u"de"}, {-10, 2, u"ab"}, {-6, {}, u"abcdef"},
        {1, -6, u""},    {1, -5, u"a"},   {1, -100, u""},  {-2, -1, u"e"},    {-2, -2, u""},   {INT64_MIN, 1, u"a"},
        {INT64_MAX, {}, u""},             {3, INT64_MIN, u""},                {3, INT64_MAX, u"cdef"},
    };
    for (const auto& c : cases) {
        TextSpan s = SubStrSpan(abc.size(), c.start, c.length);
        EXPECT_EQ(abc.substr(s.offset, s.length), StringView(c.expected)) << "start " << c.start;
    }
}

TEST(ReplaceText, LimitCountAndModes) {
    String out;
    // The result is the number of replacements made. A limit of 2 leaves the third "a" alone, and
    // -1 means no limit. The output is overwritten by each successful call, not appended to.
    EXPECT_EQ(ReplaceText(u"aaa", u"a", u"b", CaseSense::Off, 2, out), 2);
    EXPECT_EQ(out, u"bba");
    EXPECT_EQ(ReplaceText(u"aaa", u"a", u"b", CaseSense::Off, -1, out), 3);
    EXPECT_EQ(out, u"bbb");
    // The search continues after the replacement, so a replacement containing the needle
    // is not replaced again.
    EXPECT_EQ(ReplaceText(u"abab", u"ab", u"abab", CaseSense::Off, -1, out), 2);
    EXPECT_EQ(out, u"abababab");
    EXPECT_EQ(ReplaceText(u"aaaa", u"aa", u"x", CaseSense::Off, -1, out), 2);
    EXPECT_EQ(out, u"xx");
    EXPECT_EQ(ReplaceText(u"ABC", u"b", u"x", CaseSense::Off, -1, out), 1);
    EXPECT_EQ(out, u"AxC");
    // When nothing is replaced, the output string is not written at all. The marker text has to
    // survive four such calls: a case mismatch, a letter that Off does not fold, a limit of 0 and
    // an empty needle. A caller must therefore test for a result of 0 before using the output.
    out = u"untouched";
    EXPECT_EQ(ReplaceText(u"ABC", u"b", u"x", CaseSense::On, -1, out), 0);
    EXPECT_EQ(ReplaceText(u"ÄbÄ", u"ä", u"x", CaseSense::Off, -1, out), 0);
    EXPECT_EQ(ReplaceText(u"abc", u"b", u"x", CaseSense::Off, 0, out), 0);
    EXPECT_EQ(ReplaceText(u"abc", u"", u"x", CaseSense::Off, -1, out), 0);
    EXPECT_EQ(out, u"untouched");
    EXPECT_EQ(ReplaceText(u"ÄbÄ", u"ä", u"", CaseSense::Locale, -1, out), 2);
    EXPECT_EQ(out, u"b");
}

TEST(ParseCaseSense, AcceptedAndRefusedValues) {
    struct Case {
        Value v;
        CaseSense expected;
    };
    // Omitted and empty both mean Off, and words match in any letter case. Only the integers 0 and
    // 1 are taken: floats are refused even when equal to them, and strings are not trimmed, so "
    // 1" fails. A refused value comes back as CaseSense::Invalid.
    const Case cases[] = {
        {Value::Omitted(), CaseSense::Off}, {Value(u""), CaseSense::Off},      {Value(0), CaseSense::Off},
        {Value(u"0"), CaseSense::Off},      {Value(u"off"), CaseSense::Off},   {Value(u"OFF"), CaseSense::Off},
        {Value(1), CaseSense::On},          {Value(u"1"), CaseSense::On},      {Value(u"oN"), CaseSense::On},
        {Value(u"locale"), CaseSense::Locale}, {Value(u"LOGICAL"), CaseSense::Logical},
        {Value(2), CaseSense::Invalid},     {Value(-1), CaseSense::Invalid},   {Value(1.0), CaseSense::Invalid},
        {Value(0.0), CaseSense::Invalid},   {Value(u"yes"), CaseSense::Invalid}, {Value(u" 1"), CaseSense::Invalid},
        {Value(u"On "), CaseSense::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCaseSense(c.v), c.expected);
}

TEST(CaseFolding, LocaleMappingsOfTheBasicPlane) {
    struct Case {
        char16_t c, lower, upper;
    };
    // Each mapping turns one UTF-16 unit into one unit, so 'ß' stays as it is, and so does a lone
    // surrogate. The two directions are not inverses: 'ς' goes up to 'Σ', which comes down to 'σ'.
    // 'ǅ' is a title-case letter and changes both ways.
    const Case cases[] = {
        {u'A', u'a', u'A'},       {u'z', u'z', u'Z'},           {u'Ä', u'ä', u'Ä'},         {u'ÿ', u'ÿ', u'Ÿ'},
        {u'Σ', u'σ', u'Σ'},       {u'ς', u'ς', u'Σ'},           {u'Ж', u'ж', u'Ж'},         {u'ǅ', u'ǆ', u'Ǆ'},
        {u'İ', u'i', u'İ'},       {u'ı', u'ı', u'I'},           {u'ß', u'ß', u'ß'},         {u'Ａ', u'ａ', u'Ａ'},
        {u'中', u'中', u'中'},    {u'1', u'1', u'1'},           {char16_t(0xD800), char16_t(0xD800), char16_t(0xD800)},
        {u'Ā', u'ā', u'Ā'},       {u'ā', u'ā', u'Ā'},           {u'Ĳ', u'ĳ', u'Ĳ'},         {u'K', u'k', u'K'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleLower(c.c), c.lower) << int(c.c);
        EXPECT_EQ(LocaleUpper(c.c), c.upper) << int(c.c);
    }
    EXPECT_EQ(LocaleLower(u'\u212A'), u'k');  // Kelvin sign
    EXPECT_EQ(AsciiLower(u'Ä'), u'Ä');
}

TEST(CaseFolding, LocaleCharacterClasses) {
    // A letter need not have case, as '中' shows, and 'ß' counts as lower case although LocaleUpper
    // leaves it unchanged. Digits reach beyond 0-9.
    EXPECT_TRUE(IsLocaleLetter(u'中'));
    EXPECT_TRUE(IsLocaleLetter(u'é'));
    EXPECT_FALSE(IsLocaleLetter(u'1'));
    EXPECT_FALSE(IsLocaleLetter(u'-'));
    EXPECT_TRUE(IsLocaleUpper(u'É'));
    EXPECT_FALSE(IsLocaleUpper(u'é'));
    EXPECT_TRUE(IsLocaleLower(u'ß'));
    EXPECT_TRUE(IsLocaleDigit(u'٣'));
    EXPECT_FALSE(IsLocaleDigit(u'a'));
}

TEST(CompareText, Modes) {
    EXPECT_EQ(CompareText(u"abc", u"ABC", CaseSense::Off), 0);
    EXPECT_GT(CompareText(u"abc", u"ABC", CaseSense::On), 0);
    EXPECT_NE(CompareText(u"äbc", u"ÄBC", CaseSense::Off), 0);
    EXPECT_EQ(CompareText(u"äbc", u"ÄBC", CaseSense::Locale), 0);
    EXPECT_LT(CompareText(u"ab", u"abc", CaseSense::Off), 0);
    // Logical compares runs of digits as numbers, so 9 comes before 10, whereas Off compares '9'
    // with '1' and orders them the other way. Leading zeros do not count, and letters still fold.
    // In the "x100" and "x99y" pair the numbers decide before the trailing letter is looked at.
    EXPECT_LT(CompareText(u"file9", u"file10", CaseSense::Logical), 0);
    EXPECT_GT(CompareText(u"file9", u"file10", CaseSense::Off), 0);
    EXPECT_EQ(CompareText(u"File007", u"file7", CaseSense::Logical), 0);
    EXPECT_LT(CompareText(u"a2b", u"a2c", CaseSense::Logical), 0);
    EXPECT_GT(CompareText(u"x100", u"x99y", CaseSense::Logical), 0);
}

}  // namespace
}  // namespace tdw::lib
