// VarSetStrCapacity(&Var [, Capacity]): the room a variable's text has, in characters.
//   omitted  reports the current room
//   0        empties the variable and frees its text
//   -1       after external code wrote into the text (through its address), takes the text
//            up to the first zero character as the variable's new length
//   n > 0    makes room for at least n characters, keeping the text
// Returns the room afterwards.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void FnVarSetStrCapacity(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
