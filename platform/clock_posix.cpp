#include <sys/time.h>
#include <time.h>

#include "platform/clock.h"

namespace tdw::platform {

uint64_t TickCount() {
    // The coarse clock is read without a system call and has the granularity of a system tick,
    // as the Windows tick count does; it is read before every script line.
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec / 1000000);
}

namespace {
CalendarTime Convert(bool local) {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    time_t t = tv.tv_sec;
    struct tm tmv;
    if (local) localtime_r(&t, &tmv);
    else gmtime_r(&t, &tmv);
    return CalendarTime{tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec,
                        int(tv.tv_usec / 1000), tmv.tm_wday};
}
}  // namespace

CalendarTime LocalTime() { return Convert(true); }
CalendarTime UtcTime() { return Convert(false); }

}  // namespace tdw::platform
