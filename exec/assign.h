// Reading and writing variables with their type rules: read-only constants, built-in
// variables with getters and setters, plain variables.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

class Var;

// Assigns through the alias chain. `v` is the variable as written (for error wording).
// A Variable value is read first.
ExecResult AssignToVar(Var* v, const Value& value);
ExecResult AssignToVar(Var* v, Value&& value);
// The value of a built-in variable (calls its getter).
ExecResult ReadBuiltInVar(Var* v, Value& out);
// Reads a variable for an expression: built-ins through their getter, class constants run
// their static initialisation on first use, unset variables fail (unless `allowUnset`).
ExecResult ReadVarValue(Var* v, Value& out, bool allowUnset = false);
// "This variable has not been assigned a value." with the scope word and name.
ExecResult UnsetVarError(Var* v);

}  // namespace tdw
