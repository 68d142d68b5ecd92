// Built-in functions that belong to the language core (control of threads and the program,
// OnError/OnExit, IsSet). The table rows in lib/ name them; rows without a routine are
// completed from here when the function is first mentioned.
#pragma once
#include "exec/value.h"

namespace tdw {

// The core routine for a built-in row of that (English or Chinese) name, or null.
BuiltInRoutine CoreRoutineFor(StringView name);
// The function object the compiler uses for IsSet(var).
IObject* IsSetFunc();
// IsSetRef(ref) / 是否赋值地址 (and IsSet): 0 for an unset plain variable, else 1.
void FnIsSetRef(ResultToken& r, Value** params, int count, int id);

}  // namespace tdw
