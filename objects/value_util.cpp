#include "objects/value_util.h"
#include <charconv>
#include <cmath>
#include <limits>
#include "objects/iobject.h"
#include "objects/runtime_hooks.h"

namespace tdw {

Value Resolve(const Value& v) {
    if (!v.IsVariable()) return v;
    if (auto read = RuntimeHooks().readVariable) return read(v.variable());
    return Value::Omitted();
}

IObject* ObjectOf(const Value& v) {
    if (v.IsObject()) return v.object();
    if (v.IsVariable()) {
        Value r = Resolve(v);
        // The variable keeps its own reference, so the pointer stays valid.
        if (r.IsObject()) return r.object();
    }
    return nullptr;
}

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
}  // namespace

TokenKind ClassifyNumber(StringView t, bool allowNegative, bool allowAllWhitespace, bool allowFloat) {
    size_t i = 0, n = t.size();
    while (i < n && IsBlank(t[i])) ++i;
    if (i == n) return allowAllWhitespace ? TokenKind::Integer : TokenKind::String;
    if (t[i] == u'+') ++i;
    else if (t[i] == u'-') {
        if (!allowNegative) return TokenKind::String;
        ++i;
    }
    bool hex = false;
    if (i + 2 < n && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X') &&
        HexValue(t[i + 2]) >= 0) {
        hex = true;
        i += 2;
    }
    bool digits = false, isFloat = false, dot = false, exp = false;
    for (; i < n && !IsBlank(t[i]); ++i) {
        char16_t c = t[i];
        if (hex ? HexValue(c) >= 0 : IsDigit(c)) {
            digits = true;
        } else if (c == u'.' && allowFloat && !hex && !dot && !exp) {
            dot = true;
            isFloat = true;
        } else if ((c == u'e' || c == u'E') && !hex && allowFloat && digits && !exp) {
            exp = true;
            isFloat = true;
            if (i + 1 < n && (t[i + 1] == u'+' || t[i + 1] == u'-')) ++i;
            if (i + 1 >= n || !IsDigit(t[i + 1])) return TokenKind::String;
        } else {
            return TokenKind::String;
        }
    }
    for (; i < n; ++i)
        if (!IsBlank(t[i])) return TokenKind::String;
    if (!digits) return TokenKind::String;
    return isFloat ? TokenKind::Float : TokenKind::Integer;
}

int64_t TextToInteger(StringView t) {
    size_t i = 0, n = t.size();
    while (i < n && IsBlank(t[i])) ++i;
    bool neg = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
    uint64_t v = 0;
    if (i + 2 < n && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X') &&
        HexValue(t[i + 2]) >= 0) {
        for (i += 2; i < n && HexValue(t[i]) >= 0; ++i) v = v * 16 + uint64_t(HexValue(t[i]));
    } else {
        for (; i < n && IsDigit(t[i]); ++i) v = v * 10 + uint64_t(t[i] - u'0');
        size_t fracStart = i, fracEnd = i;
        if (i < n && t[i] == u'.') {
            fracStart = ++i;
            while (i < n && IsDigit(t[i])) ++i;
            fracEnd = i;
        }
        if (i < n && (t[i] == u'e' || t[i] == u'E')) {
            size_t j = i + 1;
            bool eneg = false;
            if (j < n && (t[j] == u'+' || t[j] == u'-')) eneg = t[j++] == u'-';
            if (j < n && IsDigit(t[j])) {
                int64_t e = 0;
                for (; j < n && IsDigit(t[j]); ++j)
                    if (e < 100000) e = e * 10 + (t[j] - u'0');
                if (!eneg) {
                    size_t k = fracStart;
                    for (; e > 0 && k < fracEnd; ++k, --e) v = v * 10 + uint64_t(t[k] - u'0');
                    if (e >= 64) v = 0;
                    else
                        while (e-- > 0) v *= 10;
                } else if (e >= 20) {
                    v = 0;
                } else {
                    while (e-- > 0) v /= 10;
                }
            }
        }
    }
    return neg ? int64_t(0 - v) : int64_t(v);
}

double TextToFloat(StringView t) {
    size_t i = 0, n = t.size();
    while (i < n && (IsBlank(t[i]) || t[i] == u'\n' || t[i] == u'\r')) ++i;
    bool neg = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
    if (i + 2 < n && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X') &&
        HexValue(t[i + 2]) >= 0) {
        // Base-16 integer conversion, saturating at the 64-bit limits.
        uint64_t v = 0;
        bool over = false;
        for (i += 2; i < n && HexValue(t[i]) >= 0; ++i) {
            if (v > (std::numeric_limits<uint64_t>::max() >> 4)) over = true;
            v = v * 16 + uint64_t(HexValue(t[i]));
        }
        if (neg) return (over || v > uint64_t(1) << 63) ? -9223372036854775808.0 : -double(v);
        return (over || v > uint64_t(INT64_MAX)) ? 9223372036854775807.0 : double(v);
    }
    // Narrow the ASCII prefix that can belong to a decimal number and parse it.
    char buf[128];
    size_t len = 0;
    for (; i < n && len < sizeof(buf) - 1; ++i) {
        char16_t c = t[i];
        if (c >= 128) break;
        if (!(IsDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-' ||
              (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            break;
        buf[len++] = char(c);
    }
    double d = 0.0;
    std::from_chars(buf, buf + len, d, std::chars_format::general);
    return neg ? -d : d;
}

TokenKind NumberKindOf(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    if (r.IsInteger() || r.IsFloat()) return r.kind();
    if (r.IsString()) return ClassifyNumber(r.text(), true, false, true);
    return TokenKind::String;
}

int64_t ValueToInteger(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    switch (r.kind()) {
        case TokenKind::Integer: return r.integer();
        case TokenKind::Float: {
            double f = r.flt();
            if (std::isnan(f)) return 0;
            if (f >= 9223372036854775807.0) return INT64_MAX;
            if (f <= -9223372036854775808.0) return INT64_MIN;
            return int64_t(f);
        }
        case TokenKind::String: return TextToInteger(r.text());
        default: return 0;
    }
}

double ValueToFloat(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    switch (r.kind()) {
        case TokenKind::Integer: return double(r.integer());
        case TokenKind::Float: return r.flt();
        case TokenKind::String: return TextToFloat(r.text());
        default: return 0.0;
    }
}

bool ValueToNumber(const Value& v, Value& number) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    if (r.IsInteger() || r.IsFloat()) {
        number = r;
        return true;
    }
    if (!r.IsString()) return false;
    switch (ClassifyNumber(r.text(), true, false, true)) {
        case TokenKind::Integer: number = Value(TextToInteger(r.text())); return true;
        case TokenKind::Float: number = Value(TextToFloat(r.text())); return true;
        default: return false;
    }
}

String FormatInteger(int64_t i) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof(buf), i);
    return String(buf, res.ptr);
}

String FormatFloat(double f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), f, std::chars_format::general, 17);
    size_t len = size_t(res.ptr - buf);
    bool plain = true;
    for (size_t i = 0; i < len; ++i)
        if (buf[i] == '.' || buf[i] == 'e') plain = false;
    if (plain && len > 0 && buf[len - 1] >= '0' && buf[len - 1] <= '9') {
        buf[len++] = '.';
        buf[len++] = '0';
    }
    return String(buf, buf + len);
}

String ValueText(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    switch (r.kind()) {
        case TokenKind::String: return String(r.text());
        case TokenKind::Integer: return FormatInteger(r.integer());
        case TokenKind::Float: return FormatFloat(r.flt());
        default: return String();
    }
}

bool ValueTruth(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    switch (r.kind()) {
        case TokenKind::Integer: return r.integer() != 0;
        case TokenKind::Float: return r.flt() != 0.0;
        case TokenKind::Object: return true;
        case TokenKind::String: {
            StringView t = r.text();
            if (t.empty()) return false;
            if (t[0] > u'0') return true;
            switch (ClassifyNumber(t, true, false, true)) {
                case TokenKind::Integer: return TextToInteger(t) != 0;
                case TokenKind::Float: return TextToFloat(t) != 0.0;
                default: return true;
            }
        }
        default: return false;
    }
}

String ValueTypeName(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    switch (r.kind()) {
        case TokenKind::String: return u"String";
        case TokenKind::Integer: return u"Integer";
        case TokenKind::Float: return u"Float";
        case TokenKind::Object: return String(r.object()->Type());
        default: return String();
    }
}

const char16_t* ArticleSuffix(StringView word) {
    if (word.empty()) return u"";
    switch (FoldAscii(word[0])) {
        case u'a': case u'e': case u'i': case u'o': case u'u': return u"n";
        default: return u"";
    }
}

void DescribeForError(const Value& v, String& type, String& text) {
    Value r = Resolve(v);
    if (v.IsVariable() && r.IsOmitted()) {
        type = u"unset variable";
        if (auto name = RuntimeHooks().variableName) text = name(v.variable());
        else text.clear();
        return;
    }
    if (r.IsOmitted() || (r.IsString() && r.text().empty())) {
        type = u"empty string";
        text.clear();
        return;
    }
    type = ValueTypeName(r);
    text = ValueText(r);
}

ExecResult ThrowParamInvalid(int index, const Value& v) {
    String type, text;
    DescribeForError(v, type, text);
    String msg = u"Parameter #" + FormatInteger(index) + u" invalid.";
    return ThrowError(ErrorClass::TypeError, msg, text.empty() ? type : text);
}

ExecResult ThrowParamRequires(int index, StringView expected, const Value& v) {
    String type, text;
    DescribeForError(v, type, text);
    String msg = u"Parameter #" + FormatInteger(index) + u" requires a" + ArticleSuffix(expected) + u" " +
                 String(expected) + u", but received a" + ArticleSuffix(type) + u" " + type + u".";
    return ThrowError(ErrorClass::TypeError, msg, text);
}

ExecResult ThrowInvalidValue(const Value& v) {
    return ThrowError(ErrorClass::ValueError, u"Invalid value.", ValueText(v));
}

}  // namespace tdw
