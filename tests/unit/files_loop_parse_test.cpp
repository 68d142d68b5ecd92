// The field-parsing loop: delimiters, omitted characters, single characters and CSV.
#include <gtest/gtest.h>
#include <vector>
#include "lib/loop_parse.h"

using namespace tdw;

namespace {
// Copies each field into the result before the next step, so the list does not depend on the loop
// object, which is gone on return.
std::vector<String> Fields(StringView in, StringView delims, StringView omit) {
    std::vector<String> out;
    ParseLoop loop(in, delims, omit);
    while (loop.Next()) out.emplace_back(loop.Field());
    return out;
}
using V = std::vector<String>;
}  // namespace

TEST(FilesLoopParse, SplitsAsDescribed) {
    struct Case {
        const char16_t* in;
        const char16_t* delims;
        const char16_t* omit;
        V fields;
    } cases[] = {
        {u"a,,b,", u",", u"", {u"a", u"", u"b", u""}},
        {u"a b", u"", u" ", {u"a", u"b"}},
        {u"", u",", u"", {}},
        {u",", u",", u"", {u"", u""}},
        {u"one two\tthree", u" \t", u"", {u"one", u"two", u"three"}},
        {u"  x  | y |z", u"|", u" ", {u"x", u"y", u"z"}},
        {u"ab\U0001F600", u"", u"", {u"a", u"b", u"\U0001F600"}},
        {u"\"a,b\",c", u"CSV", u"", {u"a,b", u"c"}},
        {u"\"a\"\"b\"", u"csv", u"", {u"a\"b"}},
        {u"x,,\"\",y,", u"CSV", u"", {u"x", u"", u"", u"y", u""}},
        {u" \" q \" , r ", u"CSV", u" ", {u" q ", u"r"}},
        {u"\"open,to end", u"CSV", u"", {u"open,to end"}},
        {u"a,b", u"CSVX", u"", {u"a,b"}},  // not the CSV word: its letters are delimiters
    };
    // A field follows each delimiter, so "a,,b," with three commas gives four fields, but an empty
    // input gives none instead of one empty field. With no delimiters the text falls into single
    // characters, and a surrogate pair stays whole. The input's length labels a failure.
    for (const Case& c : cases) EXPECT_EQ(Fields(c.in, c.delims, c.omit), c.fields) << String(c.in).size();
}

// The second Next matters most: a loop that kept a view of the caller's text would find the new
// characters there and no comma.
TEST(FilesLoopParse, WorksOnItsOwnCopy) {
    String text = u"a,b";
    ParseLoop loop(text, u",", u"");
    text = u"zzzzzzzz";  // the script may change the variable inside the loop
    ASSERT_TRUE(loop.Next());
    EXPECT_EQ(loop.Field(), u"a");
    ASSERT_TRUE(loop.Next());
    EXPECT_EQ(loop.Field(), u"b");
    EXPECT_FALSE(loop.Next());
}
