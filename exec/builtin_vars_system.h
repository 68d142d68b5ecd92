// Built-in variables that ask the operating system (folders, screen, user, locale names).
#pragma once
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

// Fills the value of the variable `name` (as written, English or Chinese) or raises an error.
void SystemBuiltInVar(ResultToken& r, StringView name);
// The English name (without "A_") behind a Chinese or English variable name.
StringView EnglishVarName(StringView name);

}  // namespace tdw
