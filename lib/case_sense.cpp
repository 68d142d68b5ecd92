#include "lib/case_sense.h"
#include "exec/text_compare.h"

namespace tdw::lib {

CaseSense ParseCaseSense(const Value& v) {
    switch (v.kind()) {
    case TokenKind::Omitted: return CaseSense::Off;
    case TokenKind::Integer:
        return v.integer() == 0 ? CaseSense::Off : v.integer() == 1 ? CaseSense::On : CaseSense::Invalid;
    case TokenKind::String: {
        StringView t = v.text();
        if (t.empty() || t == u"0" || EqualsNoCase(t, "Off")) return CaseSense::Off;
        if (t == u"1" || EqualsNoCase(t, "On")) return CaseSense::On;
        if (EqualsNoCase(t, "Locale")) return CaseSense::Locale;
        if (EqualsNoCase(t, "Logical")) return CaseSense::Logical;
        return CaseSense::Invalid;
    }
    default: return CaseSense::Invalid;
    }
}

}  // namespace tdw::lib
