// Backtick escape translation for statement arguments and hotstrings.
#pragma once
#include <vector>
#include "exec/text.h"

namespace tdw {

// Translates every backtick sequence once; `literal` marks each character that came from an
// escape (so an escaped quote or comma never ends or splits anything later).
void TranslateEscapes(StringView in, String& out, std::vector<bool>& literal);
char16_t EscapedChar(char16_t c);

}  // namespace tdw
