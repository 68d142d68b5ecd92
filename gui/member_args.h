// Reading the arguments of Gui members: text, numbers and whether an argument was given.
#pragma once
#include "exec/value.h"
#include "objects/value_util.h"

namespace tdw::gui {

inline bool ArgGiven(Value** p, int count, int i) {
    if (i >= count) return false;
    Value v = Resolve(*p[i]);
    return !v.IsOmitted();
}
inline Value ArgValue(Value** p, int count, int i) { return i < count ? Resolve(*p[i]) : Value::Omitted(); }
// The text of an argument (numbers formatted); empty when omitted.
inline String ArgText(Value** p, int count, int i) {
    if (i >= count) return String();
    Value v = Resolve(*p[i]);
    return v.IsOmitted() ? String() : ValueText(v);
}
// The integer of a numeric argument; `dflt` when omitted. False (after raising the
// parameter type error) when it is not numeric.
bool ArgInt(Value** p, int count, int i, int64_t dflt, int64_t& out);
// Stores a value through an output parameter (a variable reference), if one was passed.
ExecResult StoreOutput(Value** p, int count, int i, const Value& v);

}  // namespace tdw::gui
