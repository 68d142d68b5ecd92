// OutputDebug: passes a text to the system's debugger output, nothing else.
#pragma once
#include "exec/value.h"

namespace tdw::lib {
void FnOutputDebug(ResultToken& result, Value** params, int count, int id);
}
