// FormatTime / 格式化时间: a timestamp written with a date/time picture or a named format.
// The pictures and names are English (United States) on every target, so both builds give
// the same text: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, gg, h hh H HH, m mm, s ss, t tt,
// 'quoted literal text'; ShortDate, LongDate, YearMonth, Time, YDay, YDay0, WDay, YWeek.
#pragma once
#include "exec/value.h"
#include "lib/timestamp.h"

namespace tdw::lib {

// Without a format: the time and the long date ("4:55 PM Saturday, November 27, 2004").
String FormatTimeText(const timestamp::CalendarTime& t, StringView format);

void BuiltIn_FormatTime(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
