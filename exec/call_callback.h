// Checking and calling script callbacks (OnError, OnExit and the like).
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

class IObject;

// Checks that `callback` accepts `paramCount` arguments (MinParams / MaxParams / IsVariadic,
// or a Call method); raises the error and returns Fail otherwise.
ExecResult ValidateCallback(IObject* callback, int paramCount);
// Calls the callback with the values; the result value goes to `result`.
ExecResult CallCallback(IObject* callback, const Value* args, int count, ResultToken& result);

}  // namespace tdw
