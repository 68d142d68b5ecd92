// Timestamps: the YYYYMMDDHH24MISS strings scripts exchange, calendar fields, and file times
// (100-nanosecond ticks since 1 January 1601). The calendar is the proleptic Gregorian one;
// the years a timestamp can hold are 1601 to 9999.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::timestamp {

struct CalendarTime {
    int year = 1601, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr int kMinYear = 1601;
inline constexpr int kMaxYear = 9999;

// Reads the fields by position (year always; month and day default to 1, the time to 0).
// Fails for text that is empty, longer than 14 characters or not all digits, and for fields
// that do not make a calendar time.
bool ParseTimestamp(StringView text, CalendarTime& out);
bool IsValid(const CalendarTime& t);
int DaysInMonth(int year, int month);
// Sunday = 0 (Sakamoto's method); a month outside 1-12 counts as January... day 1.
int DayOfWeek(int year, int month, int day);
int DayOfYear(int year, int month, int day);  // 1-366

// Fails for times that are not valid.
bool ToFileTime(const CalendarTime& t, int64_t& ticks);
// Fails for ticks outside years 1601-9999.
bool FromFileTime(int64_t ticks, CalendarTime& out);

// "%04d%02d%02d%02d%02d%02d".
String FormatTimestamp(const CalendarTime& t);

// Date arithmetic units, chosen by the first letter of a word (D, H, M, S; any case).
enum class DateUnit { Days, Hours, Minutes, Seconds };
bool ParseDateUnit(StringView word, DateUnit& unit);
int64_t UnitTicks(DateUnit unit);
int64_t UnitSeconds(DateUnit unit);

// t + amount units, the product truncated to whole ticks. False when the result falls
// outside years 1601-9999 (or the amount is not a finite number).
bool AddToTime(const CalendarTime& t, double amount, DateUnit unit, CalendarTime& out);
// Whole units from b to a (positive when a is later), each division truncated toward zero.
int64_t DiffTimes(const CalendarTime& a, const CalendarTime& b, DateUnit unit);

}  // namespace tdw::timestamp
