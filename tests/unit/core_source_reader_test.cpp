// The source reader: comments, block comments, continuation sections and line numbers;
// and the shared bracket scans.
#include <gtest/gtest.h>

#include <vector>

#include "loader/bracket_scan.h"
#include "loader/escapes.h"
#include "loader/source_reader.h"

namespace tdw {
namespace {

struct ReadLine {
    String text;
    int line;
};

std::vector<ReadLine> ReadAll(StringView script) {
    SourceReader r(script);
    std::vector<ReadLine> out;
    String s;
    int n;
    while (r.ReadLogical(s, n) == SourceReader::kLine) out.push_back({s, n});
    return out;
}

TEST(CoreSourceReader, CommentsAndLineNumbers) {
    auto lines = ReadAll(u"\n; comment\n  a := 1 ; note\nb := \"x;y\"\n/* block\nskipped\n*/\nc := 1\r\nd := `;e\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, u"a := 1");
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_EQ(lines[1].text, u"b := \"x;y\"");
    EXPECT_EQ(lines[2].text, u"c := 1");
    EXPECT_EQ(lines[2].line, 7);
    EXPECT_EQ(lines[3].text, u"d := ;e");
}

TEST(CoreSourceReader, ContinuationSections) {
    auto lines = ReadAll(u"x := \"\n(\n  one\n  two\n)\"\nnext\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, u"x := \"one\ntwo\"");
    EXPECT_EQ(lines[0].line, 0);
    EXPECT_EQ(lines[1].text, u"next");
    EXPECT_EQ(lines[1].line, 5);

    auto joined = ReadAll(u"y := \"\n(Join`s LTrim\n   a\n b\n)\"\n");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].text, u"y := \"a b\"");

    // An option word with a parenthesis: an ordinary expression line.
    auto expr = ReadAll(u"v := 1\n(v + 1) * 2\n");
    ASSERT_EQ(expr.size(), 2u);
    EXPECT_EQ(expr[1].text, u"(v + 1) * 2");

    // Quotes inside a section that continues an open string are escaped.
    auto quoted = ReadAll(u"s := \"a\n(\nsay \"hi\"\n)\"\n");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].text, u"s := \"asay `\"hi`\"\"");
}

TEST(CoreBracketScan, BalanceAcrossJoins) {
    BracketBalance b;
    ScanBrackets(u"f(a, [b", b);
    EXPECT_EQ(b.depth, 2);
    EXPECT_EQ(b.InnermostCloser(), u']');
    ScanBrackets(u"], \")\")", b);
    EXPECT_EQ(b.depth, 0);
    EXPECT_EQ(b.error, BracketBalance::kNone);

    BracketBalance m;
    ScanBrackets(u"(1 + 2]", m);
    EXPECT_EQ(m.error, BracketBalance::kMismatch);
    EXPECT_EQ(m.want, u')');
    EXPECT_EQ(m.found, u']');
}

TEST(CoreBracketScan, MatchingCloser) {
    EXPECT_EQ(FindMatchingCloser(u"a, b", 0, u','), 1u);
    EXPECT_EQ(FindMatchingCloser(u"f(a, b), c", 0, u','), 7u);
    EXPECT_EQ(FindMatchingCloser(u"\"x,y\", z", 0, u','), 5u);
    EXPECT_EQ(FindMatchingCloser(u"c ? a : b, d", 0, u','), 9u);
    // A ternary's ":" is skipped; ":=" never counts as ":".
    EXPECT_EQ(FindMatchingCloser(u"x ? 1 : 2 : rest", 0, u':'), 10u);
    EXPECT_EQ(FindMatchingCloser(u"y := 1: z", 0, u':'), 6u);
    // Without a stop character: the first top-level closer or comma.
    EXPECT_EQ(FindMatchingCloser(u"x * 2) + 1", 0, 0), 5u);
}

TEST(CoreEscapes, TranslationMarksLiterals) {
    String out;
    std::vector<bool> lit;
    TranslateEscapes(u"a`tb`,c``", out, lit);
    EXPECT_EQ(out, u"a\tb,c`");
    ASSERT_EQ(lit.size(), out.size());
    EXPECT_FALSE(lit[0]);
    EXPECT_TRUE(lit[1]);
    EXPECT_TRUE(lit[3]);
    EXPECT_TRUE(lit[5]);
}

}  // namespace
}  // namespace tdw
