// The case-sensitivity argument shared by the text, sort and comparison functions.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

enum class CaseSense {
    Off,      // ASCII letters A-Z fold, everything else compares exactly
    On,       // exact code-unit comparison
    Locale,   // every character folded with the locale lower-casing
    Logical,  // locale-like, with digit runs compared by value (only some callers accept it)
    Invalid,
};

// Omitted, "", 0, "0", "Off" -> Off; 1, "1", "On" -> On; "Locale"; "Logical" (words in any
// letter case). Anything else, other numbers and floats included, is Invalid.
CaseSense ParseCaseSense(const Value& v);
inline CaseSense ParseCaseSenseArg(Value** params, int count, int index) {
    return index < count ? ParseCaseSense(*params[index]) : CaseSense::Off;
}

}  // namespace tdw::lib
