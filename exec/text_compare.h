// Name and keyword comparison: ASCII letters fold, every other code unit compares exactly.
#pragma once
#include "exec/text.h"

namespace tdw {

inline char16_t AsciiFold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

inline bool EqualsNoCase(StringView a, StringView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiFold(a[i]) != AsciiFold(b[i])) return false;
    return true;
}

// Compares an ASCII literal (lower or mixed case) with text.
inline bool EqualsNoCase(StringView a, const char* ascii) {
    size_t i = 0;
    for (; ascii[i]; ++i)
        if (i >= a.size() || AsciiFold(a[i]) != AsciiFold(char16_t(static_cast<unsigned char>(ascii[i])))) return false;
    return i == a.size();
}

inline bool StartsWithNoCase(StringView a, const char* ascii) {
    size_t i = 0;
    for (; ascii[i]; ++i)
        if (i >= a.size() || AsciiFold(a[i]) != AsciiFold(char16_t(static_cast<unsigned char>(ascii[i])))) return false;
    return true;
}

inline int CompareNoCase(StringView a, StringView b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = AsciiFold(a[i]), y = AsciiFold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Text from an ASCII literal.
inline String Ascii(const char* s) {
    String r;
    while (*s) r.push_back(char16_t(static_cast<unsigned char>(*s++)));
    return r;
}

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// Letters, digits, underscore and anything above 127.
inline bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 127;
}
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

inline StringView TrimBlanks(StringView s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}
inline StringView TrimLeftBlanks(StringView s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return s.substr(b);
}
inline StringView TrimRightBlanks(StringView s) {
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

}  // namespace tdw
