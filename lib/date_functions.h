// DateAdd / 时间偏移 and DateDiff / 取时间差 (3 parameters each).
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void BuiltIn_DateAdd(ResultToken& result, Value** params, int count, int id);
void BuiltIn_DateDiff(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
