// Character case folding. Two flavours: ASCII-only (A-Z/a-z, the default for comparisons
// and names) and "locale" folding, the simple one-to-one case mappings of the Basic
// Multilingual Plane. Locale folding is the same on every target so that scripts give the
// same results on Windows and on the native runner; surrogate units are left alone.
#pragma once
#include "exec/text.h"

namespace tdw::lib {

inline char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
inline char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

char16_t LocaleLower(char16_t c);
char16_t LocaleUpper(char16_t c);

// Character classes by the same locale rules (BMP only).
bool IsLocaleLetter(char16_t c);
bool IsLocaleUpper(char16_t c);
bool IsLocaleLower(char16_t c);
bool IsLocaleDigit(char16_t c);

void ToLowerInPlace(String& s, bool locale);
void ToUpperInPlace(String& s, bool locale);

}  // namespace tdw::lib
