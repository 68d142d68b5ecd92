// Pure helpers of Format, Round, Random, the type tests and StrSplit.
#include <gtest/gtest.h>
#include <set>
#include "lib/format_function.h"
#include "lib/math_functions.h"
#include "lib/random_source.h"
#include "lib/text_split.h"
#include "lib/type_functions.h"

namespace tdw::lib {
namespace {

// Feeds fixed inputs to stateless helpers and compares the results with exact texts, flags or
// piece lists. Fmt serves the two formatting tests: it copies the arguments, hands FormatPattern
// pointers to the copies, checks the returned status and gives back the output text. The other
// tests call their helper directly, mostly by looping over a local table. Only the random tests
// depend on shared state, the generator's seed, so they call SeedRandom before drawing.
String Fmt(StringView pattern, std::initializer_list<Value> args, FormatStatus expected = FormatStatus::Ok) {
    std::vector<Value> held(args);
    std::vector<const Value*> values;
    // Pointers are taken only once held is complete, since a growing vector would move its
    // elements and leave them dangling.
    for (const Value& v : held) values.push_back(&v);
    String out;
    EXPECT_EQ(FormatPattern(pattern, values, out).status, expected);
    return out;
}

TEST(FormatPattern, PlaceholdersAndIndexes) {
    EXPECT_EQ(Fmt(u"{}: line {} col {} (char {})", {Value(u"Extra data"), Value(3), Value(7), Value(40)}),
              u"Extra data: line 3 col 7 (char 40)");
    // "{}" continues after the previous placeholder's index.
    EXPECT_EQ(Fmt(u"{2}{1}{}{}", {Value(u"a"), Value(u"b"), Value(u"c")}), u"babc");
    // Doubled braces stand for one literal brace. The second group reads as "{{", "{}", "}}", so
    // the argument 5 comes out as "{5}".
    EXPECT_EQ(Fmt(u"{{}} {{{}}}", {Value(5)}), u"{} {5}");
    EXPECT_EQ(Fmt(u"{} {}", {Value(1.5), Value(3.0)}), u"1.5 3.0");
    EXPECT_EQ(Fmt(u"no placeholders", {}), u"no placeholders");
    // The second "{}" asks for argument 2 and only one is given. The cases that expect a failure
    // check the status alone and ignore the text.
    Fmt(u"{} {}", {Value(1)}, FormatStatus::MissingArg);
    Fmt(u"{", {Value(1)}, FormatStatus::BadPattern);
    Fmt(u"}", {}, FormatStatus::BadPattern);
    // Indexes count from 1, so 0 is a malformed pattern, not a missing argument.
    Fmt(u"{0}", {Value(1)}, FormatStatus::BadPattern);
    Fmt(u"{:q}", {Value(1)}, FormatStatus::BadPattern);
    Fmt(u"{:d}", {Value(u"abc")}, FormatStatus::NotNumeric);
}

TEST(FormatPattern, Specifiers) {
    struct Case {
        const char16_t* pattern;
        Value arg;
        const char16_t* expected;
    };
    // Integer specifiers truncate floats (2.9 gives 2) and accept numeric text such as "0x1F".
    // Unsigned forms show the 64-bit two's complement pattern, hence sixteen f's for -1. A
    // precision cuts text but sets the minimum digits of an integer. The value 2.25 is an exact
    // tie at one place, and "{:5.1f}" yields 2.2 here, unlike the rounding helper tested below,
    // which moves halves away from zero.
    const Case cases[] = {
        {u"{:5}", Value(u"ab"), u"   ab"},        {u"{:-5}|", Value(u"ab"), u"ab   |"},
        {u"{:.2}", Value(u"abcdef"), u"ab"},      {u"{:05d}", Value(-42), u"-0042"},
        {u"{:+d}", Value(7), u"+7"},              {u"{: d}", Value(7), u" 7"},
        {u"{:d}", Value(2.9), u"2"},              {u"{:d}", Value(u"0x1F"), u"31"},
        {u"{:x}", Value(255), u"ff"},             {u"{:#X}", Value(255), u"0XFF"},
        {u"{:x}", Value(-1), u"ffffffffffffffff"}, {u"{:o}", Value(8), u"10"},
        {u"{:#o}", Value(8), u"010"},             {u"{:u}", Value(-1), u"18446744073709551615"},
        {u"{:.3d}", Value(5), u"005"},            {u"{:f}", Value(3.14159), u"3.141590"},
        {u"{:.2f}", Value(2.5), u"2.50"},         {u"{:08.3f}", Value(-3.14159), u"-003.142"},
        {u"{:e}", Value(12345.678), u"1.234568e+04"}, {u"{:E}", Value(0.5), u"5.000000E-01"},
        {u"{:g}", Value(0.0001), u"0.0001"},      {u"{:g}", Value(1e20), u"1e+20"},
        {u"{:G}", Value(1e-10), u"1E-10"},        {u"{:.3g}", Value(3.14159), u"3.14"},
        {u"{:a}", Value(1.0), u"0x1p+0"},         {u"{:f}", Value(7), u"7.000000"},
        {u"{:c}", Value(65), u"A"},               {u"{:c}", Value(0x1F600), u"\U0001F600"},
        {u"{:5.1f}", Value(u"2.25"), u"  2.2"},   {u"{:+.1f}", Value(0.0), u"+0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt(c.pattern, {c.arg}), String(c.expected));
}

TEST(RoundToDecimalText, HalvesGoAwayFromZeroOnTheExactValue) {
    struct Case {
        double v;
        int places;
        const char16_t* expected;
    };
    // 0.125 is exact in binary, so it is a true half and goes to 0.13. 9.999 carries into a new
    // digit, giving 10.00. A negative value that rounds to zero loses its minus sign: -0.001
    // becomes 0.00.
    const Case cases[] = {
        {3.14159, 2, u"3.14"}, {0.125, 2, u"0.13"},  {-0.125, 2, u"-0.13"}, {2.5, 1, u"2.5"},
        {9.999, 2, u"10.00"},  {-9.995, 1, u"-10.0"}, {1.005, 2, u"1.00"},   // 1.005 is just below 1.005
        {-0.001, 2, u"0.00"},  {123.0, 3, u"123.000"}, {0.5, 1, u"0.5"},    {1e-300, 2, u"0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToDecimalText(c.v, c.places), String(c.expected)) << c.v;
}

TEST(Random, IntegersStayInTheirInclusiveRange) {
    SeedRandom(12345);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t r = RandomInteger(-3, 3);
        ASSERT_GE(r, -3);
        ASSERT_LE(r, 3);
        seen.insert(r);
    }
    // Both ends are inclusive, so -3 to 3 holds seven values, and 2000 draws must hit each of
    // them.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(RandomInteger(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        double u = RandomUnit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // A fixed seed gives a fixed sequence on every target.
    SeedRandom(1);
    uint64_t a = RandomBits();
    SeedRandom(1);
    EXPECT_EQ(RandomBits(), a);
}

TEST(TypeTests, Timestamps) {
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // Accepted lengths here are 4, 6, 8 and 14 digits, and each field present must be in range.
    // 1900 is no leap year but 2000 is, as a century must divide by 400. Years start at 1601, so
    // 16001231 fails.
    const Case cases[] = {
        {u"2024", true},           {u"202402", true},        {u"20240229", true},     {u"20230229", false},
        {u"20241301", false},      {u"20240100", false},     {u"20240131235959", true}, {u"20240131240000", false},
        {u"20240131236000", false}, {u"16010101", true},     {u"16001231", false},    {u"202", false},
        {u"202401311200001", false}, {u"2024-01", false},    {u"", false},            {u"19000229", false},
        {u"20000229", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidTimestamp(c.text), c.valid);
}

TEST(TypeTests, CharacterClasses) {
    // Empty text belongs to the class, because no character breaks the rule. The last argument
    // turns on locale rules, which let non-ASCII letters count.
    EXPECT_TRUE(TextIsOfClass(u"", kIsDigit, false));
    EXPECT_TRUE(TextIsOfClass(u"0123", kIsDigit, false));
    EXPECT_FALSE(TextIsOfClass(u"-1", kIsDigit, false));
    EXPECT_TRUE(TextIsOfClass(u"0xFFa0", kIsXDigit, false));
    EXPECT_FALSE(TextIsOfClass(u"0xg", kIsXDigit, false));
    EXPECT_TRUE(TextIsOfClass(u"abcXYZ", kIsAlpha, false));
    EXPECT_FALSE(TextIsOfClass(u"abc1", kIsAlpha, false));
    EXPECT_FALSE(TextIsOfClass(u"中文", kIsAlpha, false));
    EXPECT_TRUE(TextIsOfClass(u"中文", kIsAlpha, true));
    EXPECT_TRUE(TextIsOfClass(u"ab12", kIsAlnum, false));
    EXPECT_TRUE(TextIsOfClass(u"ÄÖ", kIsUpper, true));
    EXPECT_FALSE(TextIsOfClass(u"ÄÖ", kIsUpper, false));
    EXPECT_TRUE(TextIsOfClass(u"abc", kIsLower, false));
    EXPECT_FALSE(TextIsOfClass(u"aBc", kIsLower, false));
    EXPECT_TRUE(TextIsOfClass(u" \t\r\n\v\f", kIsSpace, false));
    EXPECT_FALSE(TextIsOfClass(u" x", kIsSpace, false));
}

TEST(SplitText, DelimitersOmitCharsAndLimits) {
    using V = std::vector<String>;
    EXPECT_EQ(SplitText(u"a,b,,c", {u","}, u"", -1), (V{u"a", u"b", u"", u"c"}));
    // A delimiter at the very end still opens one more, empty piece.
    EXPECT_EQ(SplitText(u"line1\nline2\n", {u"\n"}, u"", -1), (V{u"line1", u"line2", u""}));
    // The omit characters are stripped from both ends of each piece, not used as delimiters.
    EXPECT_EQ(SplitText(u" a , b ", {u","}, u" ", -1), (V{u"a", u"b"}));
    EXPECT_EQ(SplitText(u"a,b;c", {u",", u";"}, u"", -1), (V{u"a", u"b", u"c"}));
    // At a given position the delimiter listed first wins. With ":" first, "::" is cut twice and
    // leaves an empty piece; the next case lists "::" first and cuts once.
    EXPECT_EQ(SplitText(u"a::b:c", {u":", u"::"}, u"", -1), (V{u"a", u"", u"b", u"c"}));
    EXPECT_EQ(SplitText(u"a::b:c", {u"::", u":"}, u"", -1), (V{u"a", u"b", u"c"}));
    // The limit counts pieces, not cuts, so the last piece keeps the rest with its delimiters.
    EXPECT_EQ(SplitText(u"a,b,c,d", {u","}, u"", 2), (V{u"a", u"b,c,d"}));
    EXPECT_EQ(SplitText(u"abc", {}, u"", -1), (V{u"a", u"b", u"c"}));
    EXPECT_EQ(SplitText(u"abc", {}, u"", 2), (V{u"a", u"bc"}));
    // Empty text gives one empty piece when there is a delimiter, but no pieces when splitting
    // into characters.
    EXPECT_EQ(SplitText(u"", {u","}, u"", -1), (V{u""}));
    EXPECT_EQ(SplitText(u"", {}, u"", -1), (V{}));
}

}  // namespace
}  // namespace tdw::lib
