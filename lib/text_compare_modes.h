// Three-way comparison of two texts under a case-sensitivity mode; shared by StrCompare
// and the sorting functions.
#pragma once
#include "exec/text.h"
#include "lib/case_sense.h"

namespace tdw::lib {

// Negative, zero or positive. Off folds ASCII letters, On compares code units, Locale folds
// every character with the locale lower-casing, Logical is Locale with runs of decimal
// digits compared by their numeric value ("file9" before "file10").
int CompareText(StringView a, StringView b, CaseSense mode);

}  // namespace tdw::lib
