#include "lib/math_functions.h"
#include <charconv>
#include <cmath>
#include <vector>
#include "exec/number_text.h"
#include "lib/arg_values.h"
#include "lib/portable_math.h"
#include "lib/random_source.h"

namespace tdw::lib {

namespace {
// The nearest integer value of a float that is already integral, or the float itself when
// it has none (infinities, NaN and magnitudes beyond 64 bits stay floats).
void SetIntegralFloat(ResultToken& result, double f) {
    if (f >= -9223372036854775808.0 && f < 9223372036854775808.0) result.SetInt(int64_t(f));
    else result.SetFloat(f);
}

// Reads parameter 0 as a float for the floating-point functions.
bool FloatParam(ResultToken& result, Value** params, int count, double& out) {
    Value number;
    if (!NumberArg(result, params, count, 0, number)) return false;
    out = number.IsInteger() ? double(number.integer()) : number.flt();
    return true;
}

template <double (*F)(double)>
void UnaryFloat(ResultToken& result, Value** params, int count) {
    double x;
    if (FloatParam(result, params, count, x)) result.SetFloat(F(x));
}

bool LessThan(const Value& a, const Value& b) {
    if (a.IsInteger() && b.IsInteger()) return a.integer() < b.integer();
    double x = a.IsInteger() ? double(a.integer()) : a.flt();
    double y = b.IsInteger() ? double(b.integer()) : b.flt();
    return x < y;
}
}  // namespace

void FnAbs(ResultToken& result, Value** params, int count, int) {
    Value n;
    if (!NumberArg(result, params, count, 0, n)) return;
    if (n.IsInteger()) result.SetInt(n.integer() < 0 ? int64_t(0 - uint64_t(n.integer())) : n.integer());
    else result.SetFloat(std::fabs(n.flt()));
}

void FnCeilFloor(ResultToken& result, Value** params, int count, int id) {
    Value n;
    if (!NumberArg(result, params, count, 0, n)) return;
    if (n.IsInteger()) return result.Set(n);
    SetIntegralFloat(result, id == 1 ? std::ceil(n.flt()) : std::floor(n.flt()));
}

String RoundToDecimalText(double value, int places) {
    // The exact decimal expansion of a double has at most 1074 fraction digits, so rounding
    // that expansion by hand rounds exact halves away from zero as intended.
    constexpr int kExact = 1100;
    std::vector<char> buf(330 + size_t(places > kExact ? places : kExact));
    if (!std::isfinite(value)) return FloatToString(value);
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed,
                                   places > kExact ? places : kExact);
    std::string digits(buf.data(), end);
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    size_t point = digits.find('.');
    bool up = places < kExact && digits[point + 1 + size_t(places)] >= '5';
    digits.resize(point + 1 + size_t(places));
    if (up) {
        size_t i = digits.size();
        while (i-- > 0) {
            if (digits[i] == '.') continue;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    String out;
    if (negative && !allZero) out += u'-';
    for (char c : digits) out += char16_t(c);
    return out;
}

void FnRound(ResultToken& result, Value** params, int count, int) {
    Value n;
    int64_t places = 0;
    if (!NumberArg(result, params, count, 0, n) || !IntegerArg(result, params, count, 1, places)) return;
    if (places > 0) {
        if (places > 100000) places = 100000;  // beyond any meaningful precision
        double f = n.IsInteger() ? double(n.integer()) : n.flt();
        if (n.IsInteger()) {
            String text = IntegerToString(n.integer());
            text += u'.';
            text.append(size_t(places), u'0');
            return result.SetText(text);
        }
        return result.SetText(RoundToDecimalText(f, int(places)));
    }
    if (places == 0) {
        if (n.IsInteger()) return result.Set(n);
        return SetIntegralFloat(result, std::round(n.flt()));
    }
    uint64_t k = uint64_t(-(places + 1)) + 1;
    if (n.IsInteger()) {
        if (k >= 19) return result.SetInt(0);
        int64_t p = 1;
        for (uint64_t i = 0; i < k; ++i) p *= 10;
        int64_t v = n.integer(), q = v / p, r = v % p;
        if (r >= 0 ? r * 2 >= p : -r * 2 >= p) q += v < 0 ? -1 : 1;
        return result.SetInt(int64_t(uint64_t(q) * uint64_t(p)));
    }
    double scale = 1;
    for (uint64_t i = 0; i < k && i < 400; ++i) scale *= 10;  // exact up to 10^22
    SetIntegralFloat(result, std::round(n.flt() / scale) * scale);
}

void FnMod(ResultToken& result, Value** params, int count, int) {
    Value a, b;
    if (!NumberArg(result, params, count, 0, a) || !NumberArg(result, params, count, 1, b)) return;
    if (a.IsInteger() && b.IsInteger()) {
        if (b.integer() == 0) return RaiseError(result, ErrorClass::ZeroDivisionError, u"Divide by zero.");
        return result.SetInt(b.integer() == -1 ? 0 : a.integer() % b.integer());
    }
    double x = a.IsInteger() ? double(a.integer()) : a.flt();
    double y = b.IsInteger() ? double(b.integer()) : b.flt();
    if (y == 0.0) return RaiseError(result, ErrorClass::ZeroDivisionError, u"Divide by zero.");
    result.SetFloat(std::fmod(x, y));
}

void FnMinMax(ResultToken& result, Value** params, int count, int id) {
    Value best;
    for (int i = 0; i < count; ++i) {
        Value n;
        if (!NumberArg(result, params, count, i, n)) return;
        if (i == 0 || (id == 1 ? LessThan(best, n) : LessThan(n, best))) best = std::move(n);
    }
    result.Set(std::move(best));
}

void FnSqrtLogLn(ResultToken& result, Value** params, int count, int id) {
    double x;
    if (!FloatParam(result, params, count, x)) return;
    if (x < 0) return RaiseParamError(result, 1, *params[0]);
    result.SetFloat(id == 0 ? std::sqrt(x) : id == 1 ? PortableLog10(x) : PortableLog(x));
}

void FnASinACos(ResultToken& result, Value** params, int count, int id) {
    double x;
    if (!FloatParam(result, params, count, x)) return;
    if (x < -1.0 || x > 1.0) return RaiseParamError(result, 1, *params[0]);
    result.SetFloat(id == 1 ? PortableAcos(x) : PortableAsin(x));
}

void FnATan(ResultToken& result, Value** params, int count, int) { UnaryFloat<PortableAtan>(result, params, count); }
void FnSin(ResultToken& result, Value** params, int count, int) { UnaryFloat<PortableSin>(result, params, count); }
void FnCos(ResultToken& result, Value** params, int count, int) { UnaryFloat<PortableCos>(result, params, count); }
void FnTan(ResultToken& result, Value** params, int count, int) { UnaryFloat<PortableTan>(result, params, count); }
void FnExp(ResultToken& result, Value** params, int count, int) { UnaryFloat<PortableExp>(result, params, count); }

void FnRandom(ResultToken& result, Value** params, int count, int) {
    // Random() is a float in [0, 1); Random(A) ranges between 0 and A; Random(A, B) between
    // A and B. Two integer bounds give an integer (both bounds included), otherwise a float.
    Value a(int64_t(0)), b(int64_t(0));
    bool anyGiven = false;
    for (int i = 0; i < 2; ++i) {
        if (ArgOmitted(params, count, i)) continue;
        if (!NumberArg(result, params, count, i, i == 0 ? a : b)) return;
        anyGiven = true;
    }
    if (!anyGiven) return result.SetFloat(RandomUnit());
    if (a.IsInteger() && b.IsInteger()) return result.SetInt(RandomInteger(a.integer(), b.integer()));
    double lo = a.IsInteger() ? double(a.integer()) : a.flt();
    double hi = b.IsInteger() ? double(b.integer()) : b.flt();
    if (lo > hi) std::swap(lo, hi);
    result.SetFloat(lo + (hi - lo) * RandomUnit());
}

}  // namespace tdw::lib
