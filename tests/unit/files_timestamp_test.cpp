// Timestamps: reading by position, validity, and date arithmetic across leap years and the
// ends of the supported range.
#include <gtest/gtest.h>
#include "lib/format_time.h"
#include "lib/timestamp.h"

using namespace tdw;
using namespace tdw::timestamp;

namespace {

// Folds parsing, adding and formatting into one string, so a table row can expect a timestamp or
// either kind of failure in the same column. A parse failure is reported before the amount is
// looked at.
String Add(StringView ts, double amount, DateUnit unit) {
    CalendarTime t, out;
    if (!ParseTimestamp(ts, t)) return u"invalid";
    if (!AddToTime(t, amount, unit, out)) return u"out of range";
    return FormatTimestamp(out);
}

// The result is a minus b, positive when a is later. The checks are EXPECT and not ASSERT because
// ASSERT returns without a value, which a function returning int64_t cannot do.
int64_t Diff(StringView a, StringView b, DateUnit unit) {
    CalendarTime ta, tb;
    EXPECT_TRUE(ParseTimestamp(a, ta));
    EXPECT_TRUE(ParseTimestamp(b, tb));
    return DiffTimes(ta, tb, unit);
}

}  // namespace

TEST(FilesTimestamp, ReadsFieldsByPosition) {
    // Fields left out take their lowest value, so "2024" means midnight on 1 January. Rejected
    // rows pair with accepted neighbours: 1900 is no leap year but 2000 is, and 16001231 is one
    // day before the earliest accepted date.
    struct Case {
        const char16_t* text;
        const char16_t* formatted;  // null: invalid
    } cases[] = {
        {u"2024", u"20240101000000"},
        {u"202402", u"20240201000000"},
        {u"2024022", u"20240202000000"},  // a one-digit day field
        {u"20240229235959", u"20240229235959"},
        {u"20230229", nullptr},           // not a leap year
        {u"19000229", nullptr},           // century rule
        {u"20000229", u"20000229000000"}, // 400-year rule
        {u"20241301", nullptr},           // thirteenth month
        {u"20240100", nullptr},           // day 0
        {u"20240101240000", nullptr},
        {u"20240101006000", nullptr},
        {u"20240101000060", nullptr},
        {u"16010101", u"16010101000000"},
        {u"16001231", nullptr},           // before the first year
        {u"99991231235959", u"99991231235959"},
        {u"202401011200001", nullptr},    // too long
        {u"2024-01-01", nullptr},
        {u" 2024", nullptr},
        {u"", nullptr},
        {u"24", nullptr},                 // year 24
    };
    for (const Case& c : cases) {
        CalendarTime t;
        bool ok = ParseTimestamp(c.text, t);
        EXPECT_EQ(ok, c.formatted != nullptr) << String(c.text).size();
        if (ok && c.formatted) {
            EXPECT_EQ(FormatTimestamp(t), c.formatted);
        }
    }
}

TEST(FilesTimestamp, DayOfWeekAndYear) {
    EXPECT_EQ(DayOfWeek(2024, 1, 1), 1);   // Monday
    EXPECT_EQ(DayOfWeek(2000, 2, 29), 2);  // Tuesday
    EXPECT_EQ(DayOfWeek(1601, 1, 1), 1);
    EXPECT_EQ(DayOfWeek(2024, 13, 9), DayOfWeek(2024, 1, 1));  // bad month: day 1 of January
    // Both results depend on the leap day: 2024 has 366 days, and 1 March 2023 is 31 + 28 + 1 =
    // 60.
    EXPECT_EQ(DayOfYear(2024, 12, 31), 366);
    EXPECT_EQ(DayOfYear(2023, 3, 1), 60);
}

TEST(FilesTimestamp, FileTimesRoundTrip) {
    CalendarTime t;
    int64_t ticks = -1;
    ASSERT_TRUE(ParseTimestamp(u"16010101", t));
    ASSERT_TRUE(ToFileTime(t, ticks));
    // File times count ticks of 100 nanoseconds from the start of 1601, so the first supported
    // date is zero.
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(ParseTimestamp(u"19700101", t));
    ASSERT_TRUE(ToFileTime(t, ticks));
    EXPECT_EQ(ticks, 116444736000000000);  // the Unix epoch as a file time
    CalendarTime back;
    // The extra 12345678 ticks are 1.2345678 seconds; the formatted result keeps the whole second
    // and drops the fraction.
    ASSERT_TRUE(FromFileTime(ticks + kTicksPerDay * 365 * 30 + 12345678, back));
    EXPECT_EQ(FormatTimestamp(back), u"19991225000001");  // 30 * 365 days lands before the 7 leap days
    EXPECT_FALSE(FromFileTime(-1, back));
}

TEST(FilesTimestamp, DateAddAcrossLeapYearsAndRangeEnds) {
    // Amounts may be fractional or negative: -0.5 minutes from midnight steps back 30 seconds into
    // the previous year. A second of 1e-8 is a tenth of a tick and changes nothing. Both ends of
    // the range are tested one second over, and 16010101000001 less one second lands exactly on
    // the lower limit. The 1e300 rows are far beyond any 64-bit tick count, so the size must be
    // judged while the amount is still a double.
    struct Case {
        const char16_t* ts;
        double amount;
        DateUnit unit;
        const char16_t* expected;
    } cases[] = {
        {u"20240228", 1, DateUnit::Days, u"20240229000000"},
        {u"20230228", 1, DateUnit::Days, u"20230301000000"},
        {u"20240301", -1, DateUnit::Days, u"20240229000000"},
        {u"2024", 1.5, DateUnit::Days, u"20240102120000"},  // 36 hours
        {u"20240101", 366, DateUnit::Days, u"20250101000000"},
        {u"20241231235959", 1, DateUnit::Seconds, u"20250101000000"},
        {u"20240101", -0.5, DateUnit::Minutes, u"20231231235930"},
        {u"20240101", 1e-8, DateUnit::Seconds, u"20240101000000"},  // under one tick
        {u"19991231", 90, DateUnit::Minutes, u"19991231013000"},
        {u"99991231235959", 1, DateUnit::Seconds, u"out of range"},
        {u"16010101", -1, DateUnit::Seconds, u"out of range"},
        {u"16010101000001", -1, DateUnit::Seconds, u"16010101000000"},
        {u"20240101", 1e300, DateUnit::Days, u"out of range"},
        {u"20240101", -1e300, DateUnit::Days, u"out of range"},
        {u"20241301", 1, DateUnit::Days, u"invalid"},
    };
    for (const Case& c : cases) EXPECT_EQ(Add(c.ts, c.amount, c.unit), c.expected) << c.amount;
    CalendarTime t, out;
    ASSERT_TRUE(ParseTimestamp(u"2024", t));
    // NaN compares false with everything, so a check that only asks whether the amount is too
    // small or too large would let it through.
    EXPECT_FALSE(AddToTime(t, std::numeric_limits<double>::quiet_NaN(), DateUnit::Days, out));
    EXPECT_FALSE(AddToTime(t, std::numeric_limits<double>::infinity(), DateUnit::Seconds, out));
}

TEST(FilesTimestamp, DateDiffTruncatesTowardZero) {
    // 59 seconds is no whole minute, and 61 seconds is one. The reversed pair gives -1, where
    // rounding down would give -2.
    EXPECT_EQ(Diff(u"20240101000059", u"20240101000000", DateUnit::Minutes), 0);
    EXPECT_EQ(Diff(u"20240101000101", u"20240101000000", DateUnit::Minutes), 1);
    EXPECT_EQ(Diff(u"20240101000000", u"20240101000101", DateUnit::Minutes), -1);
    // The same two months differ by one day between 2024 and 2023 because of 29 February.
    EXPECT_EQ(Diff(u"20240301", u"20240201", DateUnit::Days), 29);
    EXPECT_EQ(Diff(u"20230301", u"20230201", DateUnit::Days), 28);
    // The full supported span, one second short of 3067671 days. It does not fit in 32 bits, so
    // the difference must be carried in 64.
    EXPECT_EQ(Diff(u"99991231235959", u"16010101", DateUnit::Seconds), 265046774399);
    EXPECT_EQ(Diff(u"20240102", u"20240101", DateUnit::Hours), 24);
}

TEST(FilesTimestamp, UnitWords) {
    // The accepted words cover full plurals and single letters in mixed case; an unknown word and
    // an empty one must be refused rather than fall back to a default.
    DateUnit u;
    EXPECT_TRUE(ParseDateUnit(u"days", u));
    EXPECT_EQ(u, DateUnit::Days);
    EXPECT_TRUE(ParseDateUnit(u"h", u));
    EXPECT_EQ(u, DateUnit::Hours);
    EXPECT_TRUE(ParseDateUnit(u"Minutes", u));
    EXPECT_EQ(u, DateUnit::Minutes);
    EXPECT_TRUE(ParseDateUnit(u"S", u));
    EXPECT_EQ(u, DateUnit::Seconds);
    EXPECT_FALSE(ParseDateUnit(u"Weeks", u));
    EXPECT_FALSE(ParseDateUnit(u"", u));
}

TEST(FilesFormatTime, PicturesAndNames) {
    CalendarTime t;
    ASSERT_TRUE(ParseTimestamp(u"20041127165507", t));  // a Saturday afternoon
    // An empty format gives the time followed by the long date, and named formats match in any
    // case, as "longdate" shows. WDay counts from Sunday as 1, so Saturday is 7, unlike DayOfWeek,
    // where Monday is 1. In the last row quotes protect letters that would otherwise be read as
    // fields, and a doubled quote inside them yields one apostrophe.
    struct Case {
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {u"", u"4:55 PM Saturday, November 27, 2004"},
        {u"ShortDate", u"11/27/2004"},
        {u"longdate", u"Saturday, November 27, 2004"},
        {u"YearMonth", u"November 2004"},
        {u"Time", u"4:55 PM"},
        {u"YDay", u"332"},
        {u"YDay0", u"332"},
        {u"WDay", u"7"},
        {u"YWeek", u"200448"},
        {u"yyyy-MM-dd HH:mm:ss", u"2004-11-27 16:55:07"},
        {u"d/M/yy h:m:s t", u"27/11/04 4:55:7 P"},
        {u"ddd MMM gg", u"Sat Nov A.D."},
        {u"'Day' d 'o''clock'", u"Day 27 o'clock"},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::FormatTimeText(t, c.format), c.text);
    // An ISO week belongs to the year that holds its Thursday. This Sunday's week has its Thursday
    // on 31 December 2009, so the year printed is 2009.
    ASSERT_TRUE(ParseTimestamp(u"20100103", t));  // ISO week 53 of 2009
    EXPECT_EQ(lib::FormatTimeText(t, u"YWeek"), u"200953");
    // YDay0 pads to three digits, which day 332 above could not show.
    EXPECT_EQ(lib::FormatTimeText(t, u"YDay0"), u"003");
    // The Thursday of this week is 2 January 2025, so the year moves forward instead.
    ASSERT_TRUE(ParseTimestamp(u"20241230", t));  // already week 1 of 2025
    EXPECT_EQ(lib::FormatTimeText(t, u"YWeek"), u"202501");
    ASSERT_TRUE(ParseTimestamp(u"20240101000500", t));
    // On the 12-hour clock, hour 0 is printed as 12.
    EXPECT_EQ(lib::FormatTimeText(t, u"h:mm tt"), u"12:05 AM");
}
