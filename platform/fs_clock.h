// Local time and file times: the one place that knows the system's time zone.
#pragma once
#include <cstdint>
#include "lib/timestamp.h"

namespace tdw::platform {

timestamp::CalendarTime LocalNow();
// A file time (UTC ticks since 1601) as local calendar time; false when it has none.
bool FileTimeToLocal(int64_t utcTicks, timestamp::CalendarTime& out);
// Local calendar time to a file time (UTC ticks).
bool LocalToFileTime(const timestamp::CalendarTime& local, int64_t& utcTicks);

}  // namespace tdw::platform
