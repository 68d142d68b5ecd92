#include "lib/format_function.h"
#include <charconv>
#include <cmath>
#include "exec/number_text.h"
#include "lib/arg_values.h"
#include "lib/case_folding.h"

namespace tdw::lib {

namespace {
struct FieldFormat {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = 0;
    int precision = -1;
    char type = 's';
};

bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

// Parses the digits at t[i...], capping absurd values.
int ReadCount(StringView t, size_t& i) {
    int v = 0;
    while (i < t.size() && IsDigitChar(t[i])) {
        if (v < 100000) v = v * 10 + (t[i] - u'0');
        ++i;
    }
    return v;
}

bool ParseFieldFormat(StringView t, FieldFormat& s) {
    size_t i = 0;
    for (; i < t.size(); ++i) {
        char16_t c = t[i];
        if (c == u'-') s.left = true;
        else if (c == u'+') s.plus = true;
        else if (c == u' ') s.space = true;
        else if (c == u'0') s.zero = true;
        else if (c == u'#') s.alt = true;
        else break;
    }
    s.width = ReadCount(t, i);
    if (i < t.size() && t[i] == u'.') {
        ++i;
        s.precision = ReadCount(t, i);
    }
    if (i < t.size()) {
        static const StringView kTypes = u"sdiuxXoeEfgGaAc";
        if (kTypes.find(t[i]) == StringView::npos) return false;
        s.type = char(t[i++]);
    }
    return i == t.size();
}

void AppendAscii(String& out, const char* b, const char* e) {
    for (; b < e; ++b) out += char16_t(*b);
}

// The digits of an unsigned magnitude in base 8, 10 or 16, padded to `precision` digits.
String UnsignedDigits(uint64_t v, int base, bool upper, int precision) {
    char buf[72];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
    String digits;
    if (precision == 0 && v == 0) return digits;
    for (int pad = precision - int(end - buf); pad > 0; --pad) digits += u'0';
    for (char* p = buf; p < end; ++p) digits += upper ? AsciiUpper(char16_t(*p)) : char16_t(*p);
    return digits;
}

String FloatDigits(double f, const FieldFormat& s) {
    char stack[512];
    std::vector<char> heap;
    int precision = s.precision < 0 ? 6 : s.precision;
    char* buf = stack;
    size_t size = sizeof stack;
    if (precision > 300) {
        heap.resize(size_t(precision) + 400);
        buf = heap.data();
        size = heap.size();
    }
    std::to_chars_result r{};
    switch (s.type) {
    case 'e': case 'E': r = std::to_chars(buf, buf + size, f, std::chars_format::scientific, precision); break;
    case 'f': r = std::to_chars(buf, buf + size, f, std::chars_format::fixed, precision); break;
    case 'g': case 'G':
        r = std::to_chars(buf, buf + size, f, std::chars_format::general, precision == 0 ? 1 : precision);
        break;
    default:
        r = s.precision < 0 ? std::to_chars(buf, buf + size, f, std::chars_format::hex)
                            : std::to_chars(buf, buf + size, f, std::chars_format::hex, precision);
    }
    String out;
    bool hex = s.type == 'a' || s.type == 'A';
    char* p = buf;
    if (p < r.ptr && *p == '-') ++p;  // the caller writes the sign
    if (hex && std::isfinite(f)) out += u"0x";
    AppendAscii(out, p, r.ptr);
    if (s.type == 'E' || s.type == 'G' || s.type == 'A')
        for (auto& c : out) c = AsciiUpper(c);
    return out;
}

void Pad(String& out, const FieldFormat& s, StringView sign, StringView prefix, StringView body, bool numeric) {
    size_t len = sign.size() + prefix.size() + body.size();
    size_t fill = size_t(s.width) > len ? size_t(s.width) - len : 0;
    if (s.left) {
        out.append(sign).append(prefix).append(body).append(fill, u' ');
    } else if (s.zero && numeric) {
        out.append(sign).append(prefix).append(fill, u'0').append(body);
    } else {
        out.append(fill, u' ').append(sign).append(prefix).append(body);
    }
}

FormatStatus FormatOne(String& out, const Value& v, const FieldFormat& s) {
    if (s.type == 's') {
        String scratch;
        StringView text = ArgText(v, scratch);
        if (s.precision >= 0 && size_t(s.precision) < text.size()) text = text.substr(0, size_t(s.precision));
        Pad(out, s, {}, {}, text, false);
        return FormatStatus::Ok;
    }
    Value n;
    if (!ArgToNumber(v, n)) return FormatStatus::NotNumeric;
    if (s.type == 'c') {
        int64_t code = n.IsInteger() ? n.integer() : ArgInteger(n);
        String ch;
        if (code >= 0x10000 && code <= 0x10FFFF) {
            ch += char16_t(0xD800 + ((code - 0x10000) >> 10));
            ch += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            ch += char16_t(code);
        }
        Pad(out, s, {}, {}, ch, false);
        return FormatStatus::Ok;
    }
    bool isFloatType = String(u"eEfgGaA").find(char16_t(s.type)) != String::npos;
    StringView sign;
    if (isFloatType) {
        double f = n.IsInteger() ? double(n.integer()) : n.flt();
        if (std::signbit(f) && !std::isnan(f)) sign = u"-";
        else if (s.plus) sign = u"+";
        else if (s.space) sign = u" ";
        Pad(out, s, sign, {}, FloatDigits(f, s), std::isfinite(f));
        return FormatStatus::Ok;
    }
    int64_t i = ArgInteger(n);
    String prefix;
    uint64_t magnitude = uint64_t(i);
    int base = 10;
    if (s.type == 'd' || s.type == 'i') {
        if (i < 0) {
            sign = u"-";
            magnitude = 0 - uint64_t(i);
        } else if (s.plus) sign = u"+";
        else if (s.space) sign = u" ";
    } else if (s.type == 'x' || s.type == 'X') {
        base = 16;
        if (s.alt && i != 0) prefix = s.type == 'x' ? u"0x" : u"0X";
    } else if (s.type == 'o') {
        base = 8;
    }
    String digits = UnsignedDigits(magnitude, base, s.type == 'X', s.precision);
    if (s.type == 'o' && s.alt && (digits.empty() || digits[0] != u'0')) digits.insert(digits.begin(), u'0');
    FieldFormat padFormat = s;
    if (s.precision >= 0) padFormat.zero = false;  // an explicit precision replaces zero padding
    Pad(out, padFormat, sign, prefix, digits, true);
    return FormatStatus::Ok;
}
}  // namespace

FormatOutcome FormatPattern(StringView p, const std::vector<const Value*>& values, String& out) {
    int next = 1;
    for (size_t i = 0; i < p.size(); ++i) {
        char16_t c = p[i];
        if (c == u'}') {
            if (i + 1 < p.size() && p[i + 1] == u'}') ++i;
            else return {FormatStatus::BadPattern};
            out += u'}';
            continue;
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == u'{') {
            out += u'{';
            ++i;
            continue;
        }
        size_t close = p.find(u'}', i + 1);
        if (close == StringView::npos) return {FormatStatus::BadPattern};
        StringView inner = p.substr(i + 1, close - i - 1);
        size_t colon = inner.find(u':');
        StringView indexText = inner.substr(0, colon);
        FieldFormat field;
        if (colon != StringView::npos && !ParseFieldFormat(inner.substr(colon + 1), field)) return {FormatStatus::BadPattern};
        int index = next;
        if (!indexText.empty()) {
            size_t k = 0;
            index = ReadCount(indexText, k);
            if (k != indexText.size() || index == 0) return {FormatStatus::BadPattern};
        }
        next = index + 1;
        if (size_t(index) > values.size() || values[size_t(index) - 1]->IsOmitted())
            return {FormatStatus::MissingArg, index};
        FormatStatus st = FormatOne(out, *values[size_t(index) - 1], field);
        if (st != FormatStatus::Ok) return {st, index};
        i = close;
    }
    return {};
}

void FnFormat(ResultToken& result, Value** params, int count, int) {
    String patternScratch;
    StringView pattern;
    if (!TextArg(result, params, count, 0, patternScratch, pattern)) return;
    std::vector<const Value*> values;
    for (int i = 1; i < count; ++i) values.push_back(params[i]);
    String out;
    FormatOutcome r = FormatPattern(pattern, values, out);
    switch (r.status) {
    case FormatStatus::Ok: return result.SetText(out);
    case FormatStatus::BadPattern: return RaiseParamError(result, 1, *params[0]);
    case FormatStatus::MissingArg: return RaiseParamError(result, 1, *params[0]);
    case FormatStatus::NotNumeric: return RaiseArgTypeError(result, r.badArg + 1, u"Number", *params[r.badArg]);
    }
}

}  // namespace tdw::lib
