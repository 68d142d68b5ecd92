// Reading and writing through an output parameter (a variable passed by reference or a
// VarRef object). The call machinery has already checked that the argument is one of these.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

// Does nothing for an omitted argument.
void AssignOutput(Value* param, Value v);
// The current value behind such an argument; Value::Omitted() when the variable is unset.
Value ReadOutput(const Value& param);

}  // namespace tdw::lib
