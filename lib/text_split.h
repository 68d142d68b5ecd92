// Splitting text into pieces (StrSplit).
#pragma once
#include <vector>
#include "exec/value.h"

namespace tdw::lib {

// StrSplit(String [, Delimiters, OmitChars, MaxParts]): an Array of the pieces. Delimiters is
// one text or an Array of texts; MaxParts below 1 means no limit.
void FnStrSplit(ResultToken& result, Value** params, int count, int id);

// Splits at every delimiter (at each position the first listed delimiter that matches
// wins, compared exactly); no delimiters splits into single characters. Each piece loses
// the characters of `omit` at both ends. At most `maxParts` pieces when positive: the last
// one holds the rest of the text unsplit (still trimmed).
std::vector<String> SplitText(StringView text, const std::vector<String>& delimiters, StringView omit,
                              int64_t maxParts);

}  // namespace tdw::lib
