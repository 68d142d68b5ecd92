// EnvGet / EnvSet: the process's environment variables.
#pragma once
#include <optional>
#include "exec/value.h"

namespace tdw::lib {

// id 0: EnvGet(Name) -> the value, or "" when the variable does not exist.
// id 1: EnvSet(Name [, Value]) -> ""; without a value the variable is removed.
void FnEnvGetSet(ResultToken& result, Value** params, int count, int id);

// The system side (environment_win32.cpp / environment_posix.cpp).
std::optional<String> ReadEnvironmentVariable(StringView name);
// Returns 0, or the system error code of a failure. A null value removes the variable.
uint32_t WriteEnvironmentVariable(StringView name, const StringView* value);

}  // namespace tdw::lib
