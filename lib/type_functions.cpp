#include "lib/type_functions.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "lib/arg_values.h"
#include "lib/case_folding.h"
#include "objects/iobject.h"

namespace tdw::lib {

namespace {
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsHexDigit(char16_t c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool CharIsOfClass(char16_t c, int id, bool locale) {
    switch (id) {
    case kIsDigit: return IsAsciiDigit(c);
    case kIsXDigit: return IsHexDigit(c);
    case kIsAlpha: return locale ? IsLocaleLetter(c) : IsAsciiUpper(c) || IsAsciiLower(c);
    case kIsAlnum:
        return locale ? IsLocaleLetter(c) || IsLocaleDigit(c) : IsAsciiUpper(c) || IsAsciiLower(c) || IsAsciiDigit(c);
    case kIsUpper: return locale ? IsLocaleUpper(c) : IsAsciiUpper(c);
    case kIsLower: return locale ? IsLocaleLower(c) : IsAsciiLower(c);
    case kIsSpace: return c == u' ' || (c >= u'\t' && c <= u'\r');
    default: return false;
    }
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool IsValidTimestamp(StringView t) {
    if (t.size() < 4 || t.size() > 14) return false;
    for (char16_t c : t)
        if (!IsAsciiDigit(c)) return false;
    auto field = [&](size_t at, int fallback) {
        if (at >= t.size()) return fallback;
        int v = t[at] - u'0';
        if (at + 1 < t.size()) v = v * 10 + (t[at + 1] - u'0');
        return v;
    };
    int year = field(0, 0) * 100 + field(2, 0);
    int month = field(4, 1), day = field(6, 1), hour = field(8, 0), minute = field(10, 0), second = field(12, 0);
    // The system calendar starts in 1601.
    return year >= 1601 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour <= 23 &&
           minute <= 59 && second <= 59;
}

bool TextIsOfClass(StringView text, int id, bool locale) {
    if (id == kIsXDigit && text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.remove_prefix(2);
    for (char16_t c : text)
        if (!CharIsOfClass(c, id, locale)) return false;
    return true;
}

void FnIsType(ResultToken& result, Value** params, int count, int id) {
    const Value& v = ArgValue(*params[0]);
    if (id <= kIsFloat) {
        // The number tests answer 0 for objects; text is classified as a number literal.
        TokenKind kind = v.IsString() ? ClassifyNumber(v.text(), true, false, id != kIsInteger) : v.kind();
        bool answer = id == kIsNumber ? (kind == TokenKind::Integer || kind == TokenKind::Float)
                    : id == kIsInteger ? kind == TokenKind::Integer
                                       : kind == TokenKind::Float;
        return result.SetInt(answer ? 1 : 0);
    }
    // The text tests take text only.
    if (!v.IsString()) return RaiseArgTypeError(result, 1, u"String", v);
    bool locale = false;
    if (!ArgOmitted(params, count, 1)) {
        String scratch;
        StringView mode;
        if (!TextArg(result, params, count, 1, scratch, mode)) return;
        if (EqualsNoCase(mode, "Locale")) locale = true;
        else if (!mode.empty()) return RaiseParamError(result, 2, *params[1]);
    }
    bool answer = id == kIsTime ? IsValidTimestamp(v.text()) : TextIsOfClass(v.text(), id, locale);
    result.SetInt(answer ? 1 : 0);
}

void FnType(ResultToken& result, Value** params, int count, int) {
    const Value& v = ArgValue(*params[0]);
    switch (v.kind()) {
    case TokenKind::String: return result.SetText(u"String");
    case TokenKind::Integer: return result.SetText(u"Integer");
    case TokenKind::Float: return result.SetText(u"Float");
    case TokenKind::Object: return result.SetText(v.object()->Type());
    default: return result.SetEmpty();
    }
}

}  // namespace tdw::lib
