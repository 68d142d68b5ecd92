// The stack effect of a postfix token: how many items it takes and whether it leaves one.
#pragma once
#include "loader/expr.h"

namespace tdw {

// How many evaluation-stack items the token pops (a call: its arguments, a dynamic name and
// its target; the get half of a compound update: none).
int TokenPops(const ExprToken& t);
// Whether the token leaves a result on the stack (jumps, commas and no-ops do not).
bool TokenProduces(const ExprToken& t);

}  // namespace tdw
