#include <windows.h>

#include "platform/clock.h"

namespace tdw::platform {

uint64_t TickCount() { return GetTickCount64(); }

namespace {
CalendarTime Convert(const SYSTEMTIME& s) {
    return CalendarTime{s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds, s.wDayOfWeek};
}
}  // namespace

CalendarTime LocalTime() {
    SYSTEMTIME s;
    GetLocalTime(&s);
    return Convert(s);
}
CalendarTime UtcTime() {
    SYSTEMTIME s;
    GetSystemTime(&s);
    return Convert(s);
}

}  // namespace tdw::platform
