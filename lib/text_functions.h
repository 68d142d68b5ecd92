// Built-in text functions: substring, search, length, replacement, characters and codes,
// case conversion, trimming and comparison.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void FnSubStr(ResultToken& result, Value** params, int count, int id);
void FnInStr(ResultToken& result, Value** params, int count, int id);
void FnStrLen(ResultToken& result, Value** params, int count, int id);
void FnStrReplace(ResultToken& result, Value** params, int count, int id);
void FnChr(ResultToken& result, Value** params, int count, int id);
void FnOrd(ResultToken& result, Value** params, int count, int id);
// id 0: StrLower, 1: StrUpper.
void FnStrCase(ResultToken& result, Value** params, int count, int id);
// id 0: Trim, 1: LTrim, 2: RTrim.
void FnTrim(ResultToken& result, Value** params, int count, int id);
void FnStrCompare(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
