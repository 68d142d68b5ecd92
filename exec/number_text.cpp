/*
 * Writes int64_t and double values as UTF-16 text and detects a hexadecimal prefix. Digits come
 * from std::to_chars as plain chars and are widened one by one. FormatInteger and FormatFloat fill
 * the caller's buffer, add a NUL and return the length without it; the ToString pair runs them on
 * a stack buffer.
 */
#include "exec/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tdw {

namespace {
bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
}  // namespace

bool HasHexPrefix(StringView s) {
    size_t i = 0, n = s.size();
    while (i < n && IsBlankChar(s[i])) ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    // Demands a digit after the "x", so "0x" alone is not a prefix while " -0x1F" is.
    return i + 2 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X') && HexValue(s[i + 2]) >= 0;
}

size_t FormatInteger(int64_t value, char16_t* out) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    size_t n = size_t(res.ptr - buf);
    for (size_t i = 0; i < n; ++i) out[i] = char16_t(buf[i]);
    out[n] = 0;
    return n;
}

size_t FormatFloat(double value, char16_t* out) {
    char buf[64];
    size_t n;
    if (std::isnan(value)) {
        const char* t = std::signbit(value) ? "-nan" : "nan";
        n = std::strlen(t);
        std::memcpy(buf, t, n);
    } else if (std::isinf(value)) {
        const char* t = value < 0 ? "-inf" : "inf";
        n = std::strlen(t);
        std::memcpy(buf, t, n);
    } else {
        auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, 17);
        n = size_t(res.ptr - buf);
        bool hasDotOrExp = false;
        for (size_t i = 0; i < n; ++i)
            if (buf[i] == '.' || buf[i] == 'e') hasDotOrExp = true;
        // Keeps a float recognisable as one when read back: 3.0 formats as "3" and becomes "3.0",
        // while 0.5 and 1e+100 already carry a mark.
        if (!hasDotOrExp && n > 0 && buf[n - 1] >= '0' && buf[n - 1] <= '9') {
            buf[n++] = '.';
            buf[n++] = '0';
        }
    }
    for (size_t i = 0; i < n; ++i) out[i] = char16_t(buf[i]);
    out[n] = 0;
    return n;
}

String IntegerToString(int64_t value) {
    char16_t buf[kNumberBufferSize];
    size_t n = FormatInteger(value, buf);
    return String(buf, n);
}

String FloatToString(double value) {
    char16_t buf[kNumberBufferSize];
    size_t n = FormatFloat(value, buf);
    return String(buf, n);
}

}  // namespace tdw
