// The line history ring: the newest 400 lines, oldest first, and ListLines' self-removal.
#include <gtest/gtest.h>

#include <vector>

#include "app/line_history.h"
#include "loader/line.h"

using namespace tdw;
using namespace tdw::app;

TEST(AppLineHistory, KeepsTheNewest400OldestFirst) {
    ClearLineHistory();
    std::vector<Line> lines(1000);
    for (int i = 0; i < 1000; ++i) RecordLine(&lines[size_t(i)], uint64_t(i));
    std::vector<LineHistoryEntry> out(kLineHistorySize);
    ASSERT_EQ(NewestLines(out.data(), out.size()), 400u);
    EXPECT_EQ(out[0].line, &lines[600]);
    EXPECT_EQ(out[399].line, &lines[999]);
    EXPECT_EQ(out[399].tick, 999u);
    ASSERT_EQ(NewestLines(out.data(), 3), 3u);
    EXPECT_EQ(out[0].line, &lines[997]);
}

TEST(AppLineHistory, ForgettingTheNewestLeavesNoGap) {
    ClearLineHistory();
    Line a, b, c;
    RecordLine(&a, 1);
    RecordLine(&b, 2);
    ForgetNewestLine();  // b was the ListLines call itself
    RecordLine(&c, 3);
    LineHistoryEntry out[4];
    ASSERT_EQ(NewestLines(out, 4), 2u);
    EXPECT_EQ(out[0].line, &a);
    EXPECT_EQ(out[1].line, &c);
    // Across the wrap from slot 0 back to slot 399.
    ClearLineHistory();
    RecordLine(&a, 1);
    ForgetNewestLine();
    ForgetNewestLine();
    EXPECT_EQ(NewestLines(out, 4), 0u);
    RecordLine(&b, 2);
    ASSERT_EQ(NewestLines(out, 4), 1u);
    EXPECT_EQ(out[0].line, &b);
}
