#include "lib/portable_math.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tdw::lib {

namespace {
// A double-double: the unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
struct DD {
    double hi, lo;
};

DD TwoSum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
DD QuickTwoSum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}
// Dekker's exact product (no fused multiply-add, which not every target has).
DD TwoProd(double a, double b) {
    double p = a * b;
    double t = 134217729.0 * a, ah = t - (t - a), al = a - ah;
    t = 134217729.0 * b;
    double bh = t - (t - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
DD Add(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi), t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}
DD Neg(DD a) { return {-a.hi, -a.lo}; }
DD Sub(DD a, DD b) { return Add(a, Neg(b)); }
DD Mul(DD a, DD b) {
    DD p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}
DD MulD(DD a, double b) {
    DD p = TwoProd(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}
DD Div(DD a, DD b) {
    double q1 = a.hi / b.hi;
    DD r = Sub(a, MulD(b, q1));
    double q2 = r.hi / b.hi;
    r = Sub(r, MulD(b, q2));
    double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), DD{q3, 0});
}
DD DivD(DD a, double b) { return Div(a, DD{b, 0}); }
DD Sqrt(DD a) {
    if (a.hi <= 0) return {0, 0};
    double s = std::sqrt(a.hi);
    // One Newton step from the double root gives the double-double root.
    DD diff = Sub(a, TwoProd(s, s));
    return QuickTwoSum(s, diff.hi / (2 * s));
}
double Round(DD a) { return a.hi + a.lo; }

double Pow2(int e) {  // e in -1022..1023
    uint64_t bits = uint64_t(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

constexpr DD kOne = {1.0, 0.0};
constexpr DD kPio2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double kLn2Tail = 0x1.7b57a079a1934p-111;
constexpr DD kInvLn10 = {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The binary digits of 2/pi, 32 to a word, most significant first (2/pi = 0.A2F9836E...).
constexpr uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041,
    0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C,
    0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D,
    0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
    0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D, 0xA9E39161, 0x5EE61B08,
    0x6599855F,
};
constexpr int kTwoOverPiWords = int(sizeof kTwoOverPi / sizeof kTwoOverPi[0]);

// ---- exp and log

// exp of a double-double argument, as y * 2^k with y in [0.7, 1.5) (k returned separately
// so the caller can scale without overflow in between).
DD ExpDD(DD x, int& k) {
    // x = k ln2 + r, |r| <= ln2/2; exp(r) = (1 + expm1(r / 256))^256; result 2^k exp(r).
    double kd = std::floor(x.hi * 1.4426950408889634 + 0.5);
    k = int(kd);
    DD r = Sub(x, TwoProd(kd, kLn2.hi));
    r = Sub(r, TwoProd(kd, kLn2.lo));
    r = Sub(r, DD{kd * kLn2Tail, 0});
    DD s = {r.hi / 256, r.lo / 256};
    DD term = s, sum = s;
    for (int n = 2; n <= 14; ++n) {
        term = DivD(Mul(term, s), n);
        sum = Add(sum, term);
    }
    for (int i = 0; i < 8; ++i) sum = Mul(sum, Add(DD{2, 0}, sum));  // (1+e)^2 = 1 + e(2+e)
    return Add(kOne, sum);
}

// y * 2^k in steps that keep every intermediate normal; a subnormal result is rounded by
// the last multiplication.
double Scale(DD y, int k) {
    if (k > 1023) return Round(y) * Pow2(1023) * Pow2(k - 1023);
    if (k < -1022) return Round(DD{y.hi * Pow2(-1000), y.lo * Pow2(-1000)}) * Pow2(k + 1000);
    return Round(y) * Pow2(k);
}

DD LogDD(double x) {  // x positive and finite
    int e = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e -= 54;
    }
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    e += int((bits >> 52) & 0x7FF) - 1023;
    bits = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1023) << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
    DD s = Div(DD{m - 1, 0}, TwoSum(m, 1.0));
    DD s2 = Mul(s, s);
    constexpr int kTerms = 21;
    DD p = DivD(kOne, 2 * kTerms + 1);
    for (int j = kTerms - 1; j >= 0; --j) p = Add(Mul(p, s2), DivD(kOne, 2 * j + 1));
    DD logm = MulD(Mul(p, s), 2.0);
    double ed = e;
    DD eln2 = Add(Add(TwoProd(ed, kLn2.hi), TwoProd(ed, kLn2.lo)), DD{ed * kLn2Tail, 0});
    return Add(eln2, logm);
}

// ---- argument reduction for the circular functions

int Bit(const uint32_t* limbs, int pos) { return pos < 0 ? 0 : int((limbs[pos / 32] >> (pos % 32)) & 1); }

// The n bits (n <= 53) ending at position `top`, as an integer.
uint64_t Bits(const uint32_t* limbs, int top, int n) {
    uint64_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 1) | uint64_t(Bit(limbs, top - k));
    return v;
}

// For finite ax > pi/4: ax = q (pi/2) + r with |r| <= pi/4. Returns q mod 4. The product
// ax * 2/pi is formed exactly over a window of the digits of 2/pi wide enough for any double
// (the digits above the window only add multiples of 4).
int ReduceHalfPi(double ax, DD& r) {
    uint64_t bits;
    std::memcpy(&bits, &ax, sizeof bits);
    const uint64_t mant = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int E = int((bits >> 52) & 0x7FF) - 1075;  // ax = mant * 2^E
    constexpr int L = 9;                              // window words
    const int i0 = E - 2 >= 0 ? (E - 2) / 32 + 1 : 1;  // first one-based word that matters
    static_assert(31 + L - 1 <= kTwoOverPiWords, "the window must fit the table");
    uint32_t w[L];
    for (int j = 0; j < L; ++j) w[j] = kTwoOverPi[i0 - 1 + (L - 1 - j)];  // little-endian limbs
    uint32_t p[L + 3] = {};
    const uint32_t m[2] = {uint32_t(mant), uint32_t(mant >> 32)};
    for (int h = 0; h < 2; ++h) {
        uint64_t carry = 0;
        for (int j = 0; j < L; ++j) {
            uint64_t t = uint64_t(m[h]) * w[j] + p[j + h] + carry;
            p[j + h] = uint32_t(t);
            carry = t >> 32;
        }
        for (int j = L + h; carry != 0; ++j) {
            uint64_t t = uint64_t(p[j]) + carry;
            p[j] = uint32_t(t);
            carry = t >> 32;
        }
    }
    const int S = 32 * (i0 + L - 1) - E;  // p * 2^-S = ax * 2/pi (mod 4)
    int q = Bit(p, S) + 2 * Bit(p, S + 1);
    const bool upper = Bit(p, S - 1) != 0;  // fraction >= 1/2: round q up, fraction negative
    // Keep the fraction bits only, negated when rounding up.
    for (int j = 0; j < L + 3; ++j) {
        int lo = 32 * j;
        if (lo >= S) p[j] = 0;
        else if (lo + 32 > S) p[j] &= (uint32_t(1) << (S - lo)) - 1;
    }
    if (upper) {
        ++q;
        uint64_t carry = 1;
        for (int j = 0; j < L + 3; ++j) {
            uint64_t t = uint64_t(uint32_t(~p[j])) + carry;
            p[j] = uint32_t(t);
            carry = t >> 32;
        }
        for (int j = 0; j < L + 3; ++j) {
            int lo = 32 * j;
            if (lo >= S) p[j] = 0;
            else if (lo + 32 > S) p[j] &= (uint32_t(1) << (S - lo)) - 1;
        }
    }
    int top = S - 1;
    while (top >= 0 && !Bit(p, top)) --top;
    if (top < 0) {
        r = {0, 0};
        return q & 3;
    }
    double d1 = double(Bits(p, top, 53)) * Pow2(top - 52 - S);
    double d2 = double(Bits(p, top - 53, 53)) * Pow2(top - 105 - S);
    r = Mul(QuickTwoSum(d1, d2), kPio2);
    if (upper) r = Neg(r);
    return q & 3;
}

// sin and cos of |r| <= pi/4 by their series.
void SinCosDD(DD r, DD& s, DD& c) {
    DD r2 = Mul(r, r);
    DD ts = r, tc = kOne;
    s = r;
    c = kOne;
    for (int k = 1; k <= 14; ++k) {
        ts = DivD(Mul(ts, r2), -double((2 * k) * (2 * k + 1)));
        tc = DivD(Mul(tc, r2), -double((2 * k - 1) * (2 * k)));
        s = Add(s, ts);
        c = Add(c, tc);
    }
}

// Quadrant and reduced sin/cos of a finite x.
int SinCosReduced(double x, DD& s, DD& c) {
    double ax = std::fabs(x);
    DD r = {ax, 0};
    int q = 0;
    if (ax > 0.78539816339744828) q = ReduceHalfPi(ax, r);
    SinCosDD(r, s, c);
    return q;
}

// ---- inverse functions

DD AtanDD(DD a) {  // a >= 0
    // Far from 1 the first term decides: atan a = a - a^3/3 + ..., atan a = pi/2 - 1/a + ...
    if (a.hi < 0x1p-28) return a;
    if (a.hi > 0x1p+60) return Sub(kPio2, DD{1.0 / a.hi, 0});
    bool inverted = a.hi > 1.0;
    if (inverted) a = Div(kOne, a);
    // atan a = 2 atan(a / (1 + sqrt(1 + a^2))): three halvings leave a <= tan(pi/32).
    for (int i = 0; i < 3; ++i) a = Div(a, Add(kOne, Sqrt(Add(kOne, Mul(a, a)))));
    DD a2 = Mul(a, a), power = a, sum = a;
    for (int j = 1; j <= 17; ++j) {
        power = Mul(power, a2);
        DD term = DivD(power, 2 * j + 1);
        sum = (j % 2) ? Sub(sum, term) : Add(sum, term);
    }
    sum = MulD(sum, 8.0);
    return inverted ? Sub(kPio2, sum) : sum;
}

DD AsinDD(double x) {  // |x| < 1
    double a = std::fabs(x);
    DD t = Div(DD{a, 0}, Sqrt(Sub(kOne, TwoProd(a, a))));
    DD r = AtanDD(t);
    return x < 0 ? Neg(r) : r;
}
}  // namespace

double PortableExp(double x) {
    if (x != x) return x;
    if (x > 709.79) return kInf;
    if (x < -745.2) return 0.0;
    int k;
    DD y = ExpDD(DD{x, 0}, k);
    return Scale(y, k);
}

double PortableLog(double x) {
    if (x != x) return x;
    if (x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (x == kInf) return x;
    return Round(LogDD(x));
}

double PortableLog10(double x) {
    if (x != x) return x;
    if (x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (x == kInf) return x;
    return Round(Mul(LogDD(x), kInvLn10));
}

double PortableSin(double x) {
    if (x == 0 || x != x) return x;
    if (std::isinf(x)) return kNaN;
    DD s, c;
    int q = SinCosReduced(x, s, c);
    DD r = (q == 0) ? s : (q == 1) ? c : (q == 2) ? Neg(s) : Neg(c);
    return x < 0 ? -Round(r) : Round(r);
}

double PortableCos(double x) {
    if (x != x) return x;
    if (std::isinf(x)) return kNaN;
    DD s, c;
    int q = SinCosReduced(x, s, c);
    DD r = (q == 0) ? c : (q == 1) ? Neg(s) : (q == 2) ? Neg(c) : s;
    return Round(r);
}

double PortableTan(double x) {
    if (x == 0 || x != x) return x;
    if (std::isinf(x)) return kNaN;
    DD s, c;
    int q = SinCosReduced(x, s, c);
    double t = Round((q % 2 == 0) ? Div(s, c) : Neg(Div(c, s)));
    return x < 0 ? -t : t;
}

double PortableAtan(double x) {
    if (x == 0 || x != x) return x;
    if (std::isinf(x)) return x > 0 ? kPio2.hi : -kPio2.hi;
    double r = Round(AtanDD(DD{std::fabs(x), 0}));
    return x < 0 ? -r : r;
}

double PortableAsin(double x) {
    if (x == 0 || x != x) return x;
    double a = std::fabs(x);
    if (a > 1) return kNaN;
    if (a == 1) return x > 0 ? kPio2.hi : -kPio2.hi;
    return Round(AsinDD(x));
}

double PortableAcos(double x) {
    if (x != x) return x;
    double a = std::fabs(x);
    if (a > 1) return kNaN;
    if (x == 1) return 0.0;
    if (x == -1) return kPi.hi;
    return Round(Sub(kPio2, AsinDD(x)));
}

double PortablePow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (x != x || y != y) return kNaN;
    const bool yInteger = std::floor(y) == y;
    const bool yOdd = yInteger && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0;
    if (std::isinf(y)) {
        double ax = std::fabs(x);
        if (ax == 1) return 1.0;
        return (ax > 1) == (y > 0) ? kInf : 0.0;
    }
    if (x == 0) {
        if (y < 0) return yOdd ? std::copysign(kInf, x) : kInf;
        return yOdd ? x : 0.0;
    }
    if (std::isinf(x)) {
        if (x > 0) return y > 0 ? kInf : 0.0;
        if (y > 0) return yOdd ? -kInf : kInf;
        return yOdd ? -0.0 : 0.0;
    }
    if (x < 0 && !yInteger) return kNaN;
    // x^y = exp(y log x), both steps in double-double.
    DD t = MulD(LogDD(std::fabs(x)), y);
    double r;
    if (t.hi > 709.79) r = kInf;
    else if (t.hi < -745.2) r = 0.0;
    else {
        int k;
        DD e = ExpDD(t, k);
        r = Scale(e, k);
    }
    return x < 0 && yOdd ? -r : r;
}

}  // namespace tdw::lib
