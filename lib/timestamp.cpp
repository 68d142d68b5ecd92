#include "lib/timestamp.h"

namespace tdw::timestamp {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days since 1970-01-01 of a proleptic Gregorian date (the civil-days algorithm: years
// start in March so the leap day comes last).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kDays1601 = DaysFromCivil(1601, 1, 1);
static_assert(kDays1601 == -134774);

int64_t DaysFrom1601(int y, int m, int d) { return DaysFromCivil(y, m, d) - kDays1601; }

void CivilFromDays(int64_t days1601, int& y, int& m, int& d) {
    const int64_t z = days1601 + kDays1601 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

int Field(StringView text, size_t at, size_t width, int fallback) {
    if (at >= text.size()) return fallback;
    int v = 0;
    for (size_t i = at; i < at + width && i < text.size(); ++i) v = v * 10 + (text[i] - '0');
    return v;
}

void Put(String& out, int v, int width) {
    char16_t buf[8];
    int n = 0;
    do {
        buf[n++] = char16_t('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n; i < width; ++i) out.push_back(u'0');
    while (n > 0) out.push_back(buf[--n]);
}

}  // namespace

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DayOfWeek(int y, int m, int d) {
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 1 || m > 12) {
        m = 1;
        d = 1;
    }
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + d) % 7;
}

int DayOfYear(int y, int m, int d) {
    int n = d;
    for (int i = 1; i < m; ++i) n += DaysInMonth(y, i);
    return n;
}

bool IsValid(const CalendarTime& t) {
    return t.year >= kMinYear && t.year <= kMaxYear && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
           t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

bool ParseTimestamp(StringView text, CalendarTime& out) {
    if (text.empty() || text.size() > 14) return false;
    for (char16_t c : text) {
        if (c < '0' || c > '9') return false;
    }
    CalendarTime t;
    t.year = Field(text, 0, 4, 0);
    t.month = Field(text, 4, 2, 1);
    t.day = Field(text, 6, 2, 1);
    t.hour = Field(text, 8, 2, 0);
    t.minute = Field(text, 10, 2, 0);
    t.second = Field(text, 12, 2, 0);
    t.millisecond = 0;
    if (!IsValid(t)) return false;
    out = t;
    return true;
}

bool ToFileTime(const CalendarTime& t, int64_t& ticks) {
    if (!IsValid(t)) return false;
    int64_t days = DaysFrom1601(t.year, t.month, t.day);
    int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    ticks = seconds * kTicksPerSecond + int64_t(t.millisecond) * 10'000;
    return true;
}

bool FromFileTime(int64_t ticks, CalendarTime& out) {
    if (ticks < 0) return false;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CalendarTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    if (t.year > kMaxYear) return false;
    int64_t secs = rest / kTicksPerSecond;
    t.hour = int(secs / 3600);
    t.minute = int(secs / 60 % 60);
    t.second = int(secs % 60);
    t.millisecond = int(rest % kTicksPerSecond / 10'000);
    out = t;
    return true;
}

String FormatTimestamp(const CalendarTime& t) {
    String s;
    s.reserve(14);
    Put(s, t.year, 4);
    Put(s, t.month, 2);
    Put(s, t.day, 2);
    Put(s, t.hour, 2);
    Put(s, t.minute, 2);
    Put(s, t.second, 2);
    return s;
}

bool ParseDateUnit(StringView word, DateUnit& unit) {
    if (word.empty()) return false;
    switch (word[0]) {
    case 'D': case 'd': unit = DateUnit::Days; return true;
    case 'H': case 'h': unit = DateUnit::Hours; return true;
    case 'M': case 'm': unit = DateUnit::Minutes; return true;
    case 'S': case 's': unit = DateUnit::Seconds; return true;
    default: return false;
    }
}

int64_t UnitSeconds(DateUnit unit) {
    switch (unit) {
    case DateUnit::Days: return 86400;
    case DateUnit::Hours: return 3600;
    case DateUnit::Minutes: return 60;
    default: return 1;
    }
}

int64_t UnitTicks(DateUnit unit) { return UnitSeconds(unit) * kTicksPerSecond; }

bool AddToTime(const CalendarTime& t, double amount, DateUnit unit, CalendarTime& out) {
    int64_t start = 0;
    if (!ToFileTime(t, start)) return false;
    double delta = amount * double(UnitTicks(unit));
    // Beyond this no result can be in range, and the conversion to an integer is defined.
    if (!(delta > -4.0e18 && delta < 4.0e18)) return false;
    int64_t end = start + int64_t(delta);
    return FromFileTime(end, out);
}

int64_t DiffTimes(const CalendarTime& a, const CalendarTime& b, DateUnit unit) {
    int64_t ta = 0, tb = 0;
    ToFileTime(a, ta);
    ToFileTime(b, tb);
    int64_t seconds = (ta - tb) / kTicksPerSecond;
    return seconds / UnitSeconds(unit);
}

}  // namespace tdw::timestamp
