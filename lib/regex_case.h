// Case conversion of inserted group text ($U, $L, $T in replacements): simple Unicode
// mappings, the same on every target (no locale).
#pragma once
#include "exec/text.h"

namespace tdw::regex {

enum class CaseConversion { None, Upper, Lower, Title };

// Appends `text` converted. Title case upper-cases a letter that starts the text or
// follows a non-letter and lower-cases the letters after it.
void AppendConverted(String& out, StringView text, CaseConversion mode);

}  // namespace tdw::regex
