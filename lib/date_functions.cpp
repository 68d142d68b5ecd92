#include "lib/date_functions.h"
#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/timestamp.h"
#include "objects/value_util.h"
#include "platform/fs_clock.h"

namespace tdw::lib {

namespace {

using timestamp::CalendarTime;
using timestamp::DateUnit;

bool TimestampArg(Value** params, int index, CalendarTime& t, bool emptyIsNow) {
    Value v = Resolve(*params[index]);
    if (v.IsObject()) return false;
    String text = ValueText(v);
    if (text.empty() && emptyIsNow) {
        t = platform::LocalNow();
        t.millisecond = 0;
        return true;
    }
    return timestamp::ParseTimestamp(text, t);
}

bool UnitArg(Value** params, int index, DateUnit& unit) {
    Value v = Resolve(*params[index]);
    return !v.IsObject() && timestamp::ParseDateUnit(ValueText(v), unit);
}

}  // namespace

void BuiltIn_DateAdd(ResultToken& result, Value** params, int count, int) {
    CalendarTime t;
    if (!TimestampArg(params, 0, t, false)) return RaiseParamError(result, 1, Resolve(*params[0]));
    Value amount;
    if (!NumberArg(result, params, count, 1, amount)) return;
    DateUnit unit;
    if (!UnitArg(params, 2, unit)) return RaiseParamError(result, 3, Resolve(*params[2]));
    CalendarTime out;
    // A result outside the years a timestamp can hold is an error, not an empty string.
    if (!timestamp::AddToTime(t, ValueToFloat(amount), unit, out))
        return RaiseError(result, ErrorClass::ValueError, u"Result out of range.", ValueText(amount));
    result.SetText(timestamp::FormatTimestamp(out));
}

void BuiltIn_DateDiff(ResultToken& result, Value** params, int count, int) {
    CalendarTime a, b;
    if (!TimestampArg(params, 0, a, true)) return RaiseParamError(result, 1, Resolve(*params[0]));
    if (!TimestampArg(params, 1, b, true)) return RaiseParamError(result, 2, Resolve(*params[1]));
    DateUnit unit;
    if (!UnitArg(params, 2, unit)) return RaiseParamError(result, 3, Resolve(*params[2]));
    result.SetInt(timestamp::DiffTimes(a, b, unit));
}

}  // namespace tdw::lib
