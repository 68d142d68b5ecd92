#include "lib/regex_case.h"
#include "lib/case_folding.h"

namespace tdw::regex {

// The same one-to-one mappings as StrUpper/StrLower in their locale mode, so a converted
// group reads exactly like the text functions' output. Characters outside the Basic
// Multilingual Plane (surrogate pairs) are kept as they are.
void AppendConverted(String& out, StringView text, CaseConversion mode) {
    switch (mode) {
    case CaseConversion::None: out.append(text); return;
    case CaseConversion::Upper:
        for (char16_t c : text) out.push_back(lib::LocaleUpper(c));
        return;
    case CaseConversion::Lower:
        for (char16_t c : text) out.push_back(lib::LocaleLower(c));
        return;
    case CaseConversion::Title: {
        bool inWord = false;
        for (char16_t c : text) {
            out.push_back(inWord ? lib::LocaleLower(c) : lib::LocaleUpper(c));
            inWord = lib::IsLocaleLetter(c);
        }
        return;
    }
    }
}

}  // namespace tdw::regex
