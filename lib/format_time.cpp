#include "lib/format_time.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "platform/fs_clock.h"

namespace tdw::lib {

namespace {

using timestamp::CalendarTime;

const char16_t* const kDays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                   u"July",    u"August",   u"September", u"October", u"November", u"December"};

void Number(String& out, int v, int width) {
    String digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + v % 10));
        v /= 10;
    } while (v > 0);
    while (int(digits.size()) < width) digits.insert(digits.begin(), u'0');
    out += digits;
}

bool NameIs(StringView s, const char16_t* name) {
    size_t n = std::char_traits<char16_t>::length(name);
    if (s.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if ((s[i] | 0x20) != (name[i] | 0x20)) return false;
    }
    return true;
}

// The ISO 8601 week: year * 100 + week number.
int IsoYearWeek(const CalendarTime& t) {
    int wday = timestamp::DayOfWeek(t.year, t.month, t.day);  // Sunday 0
    int isoDay = wday == 0 ? 7 : wday;
    int yday = timestamp::DayOfYear(t.year, t.month, t.day);
    int week = (yday - isoDay + 10) / 7;
    int year = t.year;
    auto weeksIn = [](int y) {
        int jan1 = timestamp::DayOfWeek(y, 1, 1);
        bool leap = timestamp::DaysInMonth(y, 2) == 29;
        return (jan1 == 4 || (leap && jan1 == 3)) ? 53 : 52;
    };
    if (week < 1) {
        --year;
        week = weeksIn(year);
    } else if (week > weeksIn(year)) {
        ++year;
        week = 1;
    }
    return year * 100 + week;
}

void Picture(String& out, const CalendarTime& t, StringView pic) {
    int wday = timestamp::DayOfWeek(t.year, t.month, t.day);
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    size_t i = 0;
    while (i < pic.size()) {
        char16_t c = pic[i];
        if (c == u'\'') {
            // Quoted text; two quotes inside stand for one.
            ++i;
            while (i < pic.size()) {
                if (pic[i] == u'\'') {
                    if (i + 1 < pic.size() && pic[i + 1] == u'\'') {
                        out.push_back(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out.push_back(pic[i++]);
            }
            continue;
        }
        size_t run = 1;
        while (i + run < pic.size() && pic[i + run] == c) ++run;
        switch (c) {
        case u'd':
            if (run == 1) Number(out, t.day, 1);
            else if (run == 2) Number(out, t.day, 2);
            else if (run == 3) out += String(kDays[wday]).substr(0, 3);
            else out += kDays[wday];
            break;
        case u'M':
            if (run == 1) Number(out, t.month, 1);
            else if (run == 2) Number(out, t.month, 2);
            else if (run == 3) out += String(kMonths[t.month - 1]).substr(0, 3);
            else out += kMonths[t.month - 1];
            break;
        case u'y':
            if (run == 1) Number(out, t.year % 100, 1);
            else if (run == 2) Number(out, t.year % 100, 2);
            else Number(out, t.year, 4);
            break;
        case u'g': out += u"A.D."; break;
        case u'h': Number(out, hour12, run >= 2 ? 2 : 1); break;
        case u'H': Number(out, t.hour, run >= 2 ? 2 : 1); break;
        case u'm': Number(out, t.minute, run >= 2 ? 2 : 1); break;
        case u's': Number(out, t.second, run >= 2 ? 2 : 1); break;
        case u't':
            if (run == 1) out.push_back(t.hour < 12 ? u'A' : u'P');
            else out += t.hour < 12 ? u"AM" : u"PM";
            break;
        default: out.append(run, c); break;
        }
        i += run;
    }
}

}  // namespace

String FormatTimeText(const CalendarTime& t, StringView format) {
    String out;
    if (format.empty()) {
        Picture(out, t, u"h:mm tt dddd, MMMM d, yyyy");
    } else if (NameIs(format, u"ShortDate")) {
        Picture(out, t, u"M/d/yyyy");
    } else if (NameIs(format, u"LongDate")) {
        Picture(out, t, u"dddd, MMMM d, yyyy");
    } else if (NameIs(format, u"YearMonth")) {
        Picture(out, t, u"MMMM yyyy");
    } else if (NameIs(format, u"Time")) {
        Picture(out, t, u"h:mm tt");
    } else if (NameIs(format, u"YDay")) {
        Number(out, timestamp::DayOfYear(t.year, t.month, t.day), 1);
    } else if (NameIs(format, u"YDay0")) {
        Number(out, timestamp::DayOfYear(t.year, t.month, t.day), 3);
    } else if (NameIs(format, u"WDay")) {
        Number(out, timestamp::DayOfWeek(t.year, t.month, t.day) + 1, 1);
    } else if (NameIs(format, u"YWeek")) {
        Number(out, IsoYearWeek(t), 6);
    } else {
        Picture(out, t, format);
    }
    return out;
}

void BuiltIn_FormatTime(ResultToken& result, Value** params, int count, int) {
    String when = count > 0 && !params[0]->IsOmitted() ? ValueText(Resolve(*params[0])) : String();
    String format = count > 1 && !params[1]->IsOmitted() ? ValueText(Resolve(*params[1])) : String();
    size_t blank = when.find(u' ');
    if (blank != String::npos) when.resize(blank);  // options after the timestamp are not used
    CalendarTime t;
    if (when.empty()) t = platform::LocalNow();
    else if (!timestamp::ParseTimestamp(when, t)) return RaiseParamError(result, 1, Resolve(*params[0]));
    result.SetText(FormatTimeText(t, format));
}

}  // namespace tdw::lib
