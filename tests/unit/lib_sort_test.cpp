// Sort without a callback: option parsing and the orders it selects.
#include <gtest/gtest.h>
#include "lib/sort_function.h"

namespace tdw::lib {
namespace {

String Sorted(StringView text, StringView options) {
    SortOptions o;
    EXPECT_TRUE(ParseSortOptions(options, o));
    return SortText(text, o);
}

TEST(SortText, Orders) {
    struct Case {
        const char16_t* text;
        const char16_t* options;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"b\na\nc", u"", u"a\nb\nc"},
        {u"b\na\nc\n", u"", u"a\nb\nc\n"},                // the final delimiter stays at the end
        {u"b\na\n", u"Z", u"\na\nb"},                     // ... or ends an empty item
        {u"b\r\na\r\nc", u"", u"a\r\nb\r\nc"},            // CR LF line ends are kept
        {u"B,a,C", u"D,", u"a,B,C"},
        {u"B,a,C", u"D, C", u"B,C,a"},
        {u"10 9 100", u"D N", u"9 10 100"},
        {u"10 9 100", u"D ", u"10 100 9"},
        {u"10 9 100", u"D  n r", u"100 10 9"},
        {u"a,A,b,a", u"D,U", u"a,b"},
        {u"a,A,b,a", u"D,UC", u"A,a,b"},
        {u"x9,x10,X8", u"D,CLogical", u"X8,x9,x10"},
        {u"äb,Äa", u"D,CL", u"Äa,äb"},
        {u"zb,ya,xc", u"D,P2", u"ya,zb,xc"},
        {u"c:\\z\\a,c:\\a\\b", u"D,\\", u"c:\\z\\a,c:\\a\\b"},
        {u"2,1,2,1", u"D,N", u"1,1,2,2"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Sorted(c.text, c.options), String(c.expected));
}

TEST(SortText, RandomKeepsTheItems) {
    String shuffled = Sorted(u"1,2,3,4,5,6,7,8", u"Random D,");
    EXPECT_EQ(Sorted(shuffled, u"D,N"), u"1,2,3,4,5,6,7,8");
}

TEST(SortText, UnknownOptionsAreRefused) {
    SortOptions o;
    EXPECT_FALSE(ParseSortOptions(u"Q", o));
    EXPECT_FALSE(ParseSortOptions(u"N X", o));
}

}  // namespace
}  // namespace tdw::lib
