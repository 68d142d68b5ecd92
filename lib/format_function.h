// Format: substitutes the arguments into a pattern.
//
// Pattern language: "{}" is the next argument (the one after the previous placeholder's),
// "{N}" is argument N (1 = the first value after the pattern), and either may carry a
// specifier after a colon: "{2:08.3f}", "{:-10}", "{:x}". "{{" and "}}" are literal braces.
// Specifier: [flags][width][.precision][type]
//   flags      "-" left-justify, "+" sign always, " " space for a positive sign,
//              "0" pad numbers with zeros, "#" "0x"/"0X" before x/X, "0" before o
//   width      minimum characters
//   precision  s: most characters; d i u x X o: fewest digits; e E f: digits after the
//              point; g G: significant digits
//   type       s (default: the value's text), d i (integer), u (unsigned 64-bit), x X o,
//              e E f g G a A (float), c (the character with that code)
#pragma once
#include <vector>
#include "exec/value.h"

namespace tdw::lib {

void FnFormat(ResultToken& result, Value** params, int count, int id);

enum class FormatStatus {
    Ok,
    BadPattern,   // a malformed placeholder or a lone brace
    MissingArg,   // a placeholder names an argument that was not passed; see badArg
    NotNumeric,   // a numeric type was given a value that is not a number; see badArg
};
struct FormatOutcome {
    FormatStatus status = FormatStatus::Ok;
    int badArg = 0;  // one-based index among the values
};
// The pure formatter behind FnFormat.
FormatOutcome FormatPattern(StringView pattern, const std::vector<const Value*>& values, String& out);

}  // namespace tdw::lib
