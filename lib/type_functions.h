// Type and character-class tests, and Type.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

// Ids of the tests served by FnIsType.
enum IsTypeId : int {
    kIsNumber = 1, kIsInteger, kIsFloat, kIsTime, kIsDigit, kIsXDigit,
    kIsAlnum, kIsAlpha, kIsUpper, kIsLower, kIsSpace,
};
void FnIsType(ResultToken& result, Value** params, int count, int id);
void FnType(ResultToken& result, Value** params, int count, int id);

// Whether the text is a valid timestamp: 4 to 14 digits read as YYYYMMDDHH24MISS, the
// missing fields taking their defaults, every field in its calendar range.
bool IsValidTimestamp(StringView text);
// The character-class test of `id` (kIsDigit .. kIsSpace) on a text; empty text passes.
bool TextIsOfClass(StringView text, int id, bool locale);

}  // namespace tdw::lib
