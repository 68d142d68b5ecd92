#include <windows.h>
#include "platform/fs_clock.h"

namespace tdw::platform {

namespace {
timestamp::CalendarTime FromSystemTime(const SYSTEMTIME& st) {
    timestamp::CalendarTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.millisecond = st.wMilliseconds;
    return t;
}
FILETIME ToFt(int64_t ticks) {
    FILETIME ft;
    ft.dwLowDateTime = DWORD(uint64_t(ticks));
    ft.dwHighDateTime = DWORD(uint64_t(ticks) >> 32);
    return ft;
}
}  // namespace

timestamp::CalendarTime LocalNow() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return FromSystemTime(st);
}

bool FileTimeToLocal(int64_t utcTicks, timestamp::CalendarTime& out) {
    if (utcTicks < 0) return false;
    FILETIME utc = ToFt(utcTicks), local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return false;
    out = FromSystemTime(st);
    return timestamp::IsValid(out);
}

bool LocalToFileTime(const timestamp::CalendarTime& local, int64_t& utcTicks) {
    int64_t ticks = 0;
    if (!timestamp::ToFileTime(local, ticks)) return false;
    FILETIME lt = ToFt(ticks), utc;
    if (!LocalFileTimeToFileTime(&lt, &utc)) return false;
    utcTicks = int64_t((uint64_t(utc.dwHighDateTime) << 32) | utc.dwLowDateTime);
    return true;
}

}  // namespace tdw::platform
