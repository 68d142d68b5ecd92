#include <ctime>
#include "platform/fs_clock.h"

namespace tdw::platform {

namespace {
constexpr int64_t kUnixEpochSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01

timestamp::CalendarTime FromTm(const std::tm& tm, int ms) {
    timestamp::CalendarTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second
    t.millisecond = ms;
    return t;
}
}  // namespace

timestamp::CalendarTime LocalNow() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &tm);
    return FromTm(tm, int(ts.tv_nsec / 1'000'000));
}

bool FileTimeToLocal(int64_t utcTicks, timestamp::CalendarTime& out) {
    if (utcTicks < 0) return false;
    int64_t ticks = utcTicks % timestamp::kTicksPerSecond;
    time_t secs = time_t(utcTicks / timestamp::kTicksPerSecond - kUnixEpochSeconds);
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) return false;
    out = FromTm(tm, int(ticks / 10'000));
    return timestamp::IsValid(out);
}

bool LocalToFileTime(const timestamp::CalendarTime& local, int64_t& utcTicks) {
    if (!timestamp::IsValid(local)) return false;
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    time_t secs = mktime(&tm);
    if (secs == time_t(-1) && !(local.year == 1969 && local.month == 12 && local.day == 31)) return false;
    utcTicks = (int64_t(secs) + kUnixEpochSeconds) * timestamp::kTicksPerSecond + int64_t(local.millisecond) * 10'000;
    return true;
}

}  // namespace tdw::platform
