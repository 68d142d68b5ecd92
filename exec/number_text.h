// Recognising numbers in text and writing numbers as text. Identical results on every
// target: no locale, no printf/strtod.
#pragma once
#include <cstdint>
#include "exec/text.h"
#include "exec/value.h"
#include "objects/value_util.h"

namespace tdw {

// ClassifyNumber, TextToInteger and TextToFloat are shared with the object model
// (objects/value_util.h).
// After blanks and one optional sign: "0x"/"0X" followed by a hexadecimal digit.
bool HasHexPrefix(StringView text);

// Room for any formatted number.
inline constexpr size_t kNumberBufferSize = 40;
size_t FormatInteger(int64_t value, char16_t* out);
// "%.17g", with ".0" appended when the result has no "." or "e" and ends in a digit.
size_t FormatFloat(double value, char16_t* out);
String IntegerToString(int64_t value);
String FloatToString(double value);

}  // namespace tdw
