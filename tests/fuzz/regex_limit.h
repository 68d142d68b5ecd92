// Patterns for the regex targets. The engine's step limit (10 million) holds for each
// starting position, so a runaway pattern may cost that much per character of the subject:
// hours with the sanitizers. The targets lower it with "(*LIMIT_MATCH=100000)" put after
// the option prefix, so every input takes seconds at most and runaways still reach the limit.
#pragma once
#include "exec/text.h"
#include "lib/regex_options.h"

namespace fuzz {

inline tdw::String WithLowerMatchLimit(tdw::String pattern) {
    size_t at = tdw::regex::ParsePatternOptions(pattern).prefixLength;
    return pattern.insert(at, u"(*LIMIT_MATCH=100000)");
}

}  // namespace fuzz
