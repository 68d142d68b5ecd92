// Writing a result through an output parameter (a variable passed by reference or a
// VarRef object). The call machinery has already checked that the argument is one of these.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

// Does nothing for an omitted argument.
void AssignOutput(Value* param, Value v);

}  // namespace tdw::lib
