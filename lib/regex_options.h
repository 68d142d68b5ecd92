// The option prefix of a pattern: option characters before the first ")" become compile
// flags; the pattern proper starts after that ")".
#pragma once
#include <cstddef>
#include "exec/text.h"

namespace tdw::regex {

struct PatternOptions {
    int compileFlags = 0;      // PCRE compile options, UTF-16 mode included
    bool study = false;        // "S": keep study data for the compiled pattern
    size_t prefixLength = 0;   // characters up to and including the ")", 0 without a prefix
};

// Never fails: text whose first ")" is preceded by anything but option characters has no
// prefix, and the whole text is the pattern.
PatternOptions ParsePatternOptions(StringView pattern);

}  // namespace tdw::regex
