// The built-in variables (A_... and their 内_... twins): getters and setters of runtime state.
#pragma once
#include "exec/exec_result.h"
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

using BuiltInVarGetter = void (*)(ResultToken& result, StringView name);
// Reports failure through result.result (after raising the error).
using BuiltInVarSetter = void (*)(ResultToken& result, StringView name, const Value& value);

struct BuiltInVarRow {
    const char16_t* name;  // without the prefix
    BuiltInVarGetter get;
    BuiltInVarSetter set;  // null: read-only
};

// `fullName` with its "A_" or "内_" prefix; null when it is not a built-in variable.
const BuiltInVarRow* FindBuiltInVar(StringView fullName);

// Lets the subsystem that owns a variable's state supply its getter and setter (for example
// A_Clipboard, A_TrayMenu, A_IconTip, A_ThisHotkey). `englishName` is without "A_"; call it
// at start-up, before the script is loaded. Returns false for an unknown name.
bool ProvideBuiltInVar(StringView englishName, BuiltInVarGetter get, BuiltInVarSetter set);

}  // namespace tdw
