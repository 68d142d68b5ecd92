// Row and column options of list views.
#include <gtest/gtest.h>
#include <vector>

#include "gui/listview_options_parse.h"

using namespace tdw;
using namespace tdw::gui;

namespace {

// Checks how option words for list view rows and columns fill RowOptions and ColumnOptions, and
// which words are refused. Collect is the error callback for both parsers and appends to this
// shared list, so each test must clear it before its first parse. Errors from several parses in
// one test pile up in order.
std::vector<String> g_bad;
bool Collect(StringView w) {
    g_bad.push_back(String(w));
    return true;
}

TEST(GuiListViewRowOptions, FlagsWithSignsAndTrailingZero) {
    RowOptions o;
    g_bad.clear();
    // A minus or a trailing 0 gives false, which differs from a flag that was not mentioned and
    // stays empty.
    ASSERT_TRUE(ParseRowOptions(u"Select -Focus Check0 Col3 Icon2 Vis", o, Collect));
    EXPECT_TRUE(g_bad.empty());
    EXPECT_EQ(o.select, true);
    EXPECT_EQ(o.focus, false);
    EXPECT_EQ(o.check, false);
    EXPECT_EQ(o.startColumn, 3);
    EXPECT_EQ(o.icon, 2);
    EXPECT_EQ(o.vis, true);
    RowOptions d;
    ASSERT_TRUE(ParseRowOptions(u"", d, Collect));
    EXPECT_FALSE(d.select || d.focus || d.check || d.icon);
    EXPECT_EQ(d.startColumn, 1);
    RowOptions bad;
    // Col0 is refused because columns count from 1. A flag may carry both a plus and a trailing 1,
    // but Selected is not taken as Select.
    ParseRowOptions(u"Selected Col0 Colx Iconx Bogus +Select1", bad, Collect);
    EXPECT_EQ(g_bad, (std::vector<String>{u"Selected", u"Col0", u"Colx", u"Iconx", u"Bogus"}));
    EXPECT_EQ(bad.select, true);
}

TEST(GuiListViewColumnOptions, SortTypesAlignmentAndSizes) {
    g_bad.clear();
    ColumnOptions o;
    ASSERT_TRUE(ParseColumnOptions(u"Integer Desc Uni SortDesc 120", o, Collect));
    EXPECT_EQ(o.sortType, 1);
    EXPECT_EQ(o.align, ColAlign::Right);  // numbers align right
    EXPECT_EQ(o.desc, true);
    EXPECT_EQ(o.uni, true);
    // False here means that a descending sort was asked for, not that no sort was.
    EXPECT_EQ(o.sortNow, false);
    EXPECT_EQ(o.width, 120);
    ColumnOptions t;
    // The later type word wins, so text replaces float and sortType ends at 0.
    ASSERT_TRUE(ParseColumnOptions(u"float text Center Logical Sort auto", t, Collect));
    EXPECT_EQ(t.sortType, 0);
    EXPECT_EQ(t.align, ColAlign::Center);
    EXPECT_EQ(t.caseMode, 3);
    EXPECT_EQ(t.sortNow, true);
    EXPECT_EQ(t.autoSize, ColSize::Auto);
    ColumnOptions c;
    ASSERT_TRUE(ParseColumnOptions(u"CaseLocale NoSort AutoHdr Icon3 IconRight", c, Collect));
    EXPECT_EQ(c.caseMode, 2);
    EXPECT_EQ(c.noSort, true);
    EXPECT_EQ(c.autoSize, ColSize::AutoHdr);
    EXPECT_EQ(c.icon, 3);
    EXPECT_EQ(c.iconRight, true);
    EXPECT_TRUE(g_bad.empty());
    ColumnOptions e;
    ParseColumnOptions(u"Case -Case Wide Iconq", e, Collect);
    // -Case after Case puts the mode back to 0.
    EXPECT_EQ(e.caseMode, 0);
    EXPECT_EQ(g_bad, (std::vector<String>{u"Wide", u"Iconq"}));
}

}  // namespace
