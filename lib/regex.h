// The script-facing regular-expression functions: RegExMatch, RegExReplace and the ~=
// operator, with callouts into the script's pcre_callout function.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

// RegExMatch(Haystack, NeedleRegEx [, &OutputVar, StartingPos]) -> position or 0.
void FnRegExMatch(ResultToken& result, Value** params, int count, int id);
// RegExReplace(Haystack, NeedleRegEx [, Replacement, &OutputVarCount, Limit, StartingPos]) -> text.
void FnRegExReplace(ResultToken& result, Value** params, int count, int id);
// Both under one routine: id 0 is RegExMatch, id 1 RegExReplace.
void FnRegEx(ResultToken& result, Value** params, int count, int id);

// `subject ~= pattern`: the one-based position of the first match, or 0.
ExecResult RegExMatchOperator(ResultToken& result, const Value& subject, const Value& pattern);
// The same as a routine for the operator's function object (two parameters).
void FnRegExMatchOperator(ResultToken& result, Value** params, int count, int id);

// Matching for other native code (window titles and classes in RegEx mode): whether
// `pattern` matches `text` anywhere. A bad pattern or engine error is raised and Fail
// returned.
ExecResult RegExFind(StringView text, StringView pattern, bool& found);

// How callouts find the script's global variable "pcre_callout". The engine installs a
// reader at start-up: it returns false when no such global exists, else stores its value
// (Value::Omitted() when unset) in `out`. Without a reader callouts do nothing.
using GlobalVariableReader = bool (*)(StringView name, Value& out);
void SetRegExGlobalReader(GlobalVariableReader reader);

}  // namespace tdw
