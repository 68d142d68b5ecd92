// Time sources: the millisecond tick count and the local/UTC calendar time.
#pragma once
#include <cstdint>

namespace tdw::platform {

uint64_t TickCount();

struct CalendarTime {
    int year, month, day, hour, minute, second, millisecond;
    int weekday;  // 0 = Sunday
};
CalendarTime LocalTime();
CalendarTime UtcTime();

}  // namespace tdw::platform
