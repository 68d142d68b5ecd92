// Runs one compiled (postfix) expression and delivers its single result.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

struct CompiledExpr;

// The result is a value (never a Variable token). Returns Ok or the failure/exit code.
ExecResult Evaluate(CompiledExpr* e, Value& out);

// The marker pushed for "super": a call on it goes to the base of the running method's class.
IObject* SuperMarker();

}  // namespace tdw
