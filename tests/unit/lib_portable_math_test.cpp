// The runtime's own elementary functions: known values, special cases, and agreement with
// the C library to within one unit in the last place.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include "lib/portable_math.h"

namespace tdw::lib {
namespace {

// Checks the elementary functions in two ways: fixed arguments must give bit-exact or special
// results, and pseudo-random arguments must land within one representable double of the C library.
// Ordered makes the second check possible by turning a double into an integer whose difference
// from another counts the doubles between them. The random arguments come from a xorshift
// generator written out in the tests, so each run uses the same ones.
int64_t Ordered(double d) {
    int64_t b;
    std::memcpy(&b, &d, sizeof b);
    // Negative doubles have bit patterns that grow with magnitude, so they are mirrored below
    // zero. -0.0 has the pattern INT64_MIN and maps to 0, like +0.0, and the smallest negative
    // subnormal maps to -1.
    return b < 0 ? INT64_MIN - b : b;
}

TEST(PortableMath, KnownValues) {
    const double pi = 3.141592653589793;
    EXPECT_EQ(PortableLog10(1000), 3.0);
    EXPECT_EQ(PortableLog10(1e-5), -5.0);
    EXPECT_EQ(PortableLog10(1), 0.0);
    EXPECT_EQ(PortableLog(1), 0.0);
    EXPECT_EQ(PortableLog(2), 0.6931471805599453);
    EXPECT_EQ(PortableLog(0x1p-1074), -744.4400719213812);
    EXPECT_EQ(PortableExp(0), 1.0);
    EXPECT_EQ(PortableExp(1), 2.718281828459045);
    // The true value is about 2 to the power -1074.8, which is above half the smallest subnormal
    // and so rounds up to it instead of to zero.
    EXPECT_EQ(PortableExp(-745), 0x1p-1074);
    EXPECT_EQ(PortableExp(709.7), 1.6549840276802644e+308);
    // The double pi lies slightly below the real number, and the sine returns that gap, not zero.
    EXPECT_EQ(PortableSin(pi), 1.2246467991473532e-16);
    // An argument this large spans a vast number of periods, so the result is right only if the
    // reduction uses far more digits of pi than a double holds.
    EXPECT_EQ(PortableSin(1e22), -0.8522008497671888);
    EXPECT_EQ(PortableSin(-pi / 2), -1.0);
    EXPECT_EQ(PortableCos(pi), -1.0);
    EXPECT_EQ(PortableCos(0), 1.0);
    EXPECT_EQ(PortableTan(pi / 4), 0.9999999999999999);
    EXPECT_EQ(PortableAtan(1) * 4, pi);
    EXPECT_EQ(PortableAsin(1), pi / 2);
    EXPECT_EQ(PortableAsin(0.5), 0.5235987755982989);
    EXPECT_EQ(PortableAcos(-1), pi);
    EXPECT_EQ(PortableAcos(0.5), 1.0471975511965979);
    EXPECT_EQ(PortableAtan(1e300), pi / 2);
    EXPECT_EQ(PortableAtan(-1e-300), -1e-300);
}

TEST(PortableMath, Powers) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PortablePow(2, 10), 1024.0);
    EXPECT_EQ(PortablePow(2, -1074), 0x1p-1074);
    EXPECT_EQ(PortablePow(10, -2), 0.01);
    EXPECT_EQ(PortablePow(10, 22), 1e22);
    EXPECT_EQ(PortablePow(9, 0.5), 3.0);
    EXPECT_EQ(PortablePow(-2, 3), -8.0);
    EXPECT_EQ(PortablePow(-2, 2), 4.0);
    EXPECT_TRUE(std::isnan(PortablePow(-2, 0.5)));
    EXPECT_EQ(PortablePow(0, -1), inf);
    // An odd integer exponent keeps the sign of a negative zero base; that is why the result is
    // minus infinity.
    EXPECT_EQ(PortablePow(-0.0, -3), -inf);
    EXPECT_EQ(PortablePow(0, 0), 1.0);
    EXPECT_EQ(PortablePow(1e308, 2), inf);
    EXPECT_EQ(PortablePow(0.5, inf), 0.0);
    EXPECT_EQ(PortablePow(-inf, 3), -inf);
    // The state must not be zero, because xorshift would then stay at zero.
    uint64_t s = 7;
    for (int i = 0; i < 5000; ++i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The shift keeps 53 bits and the divisor is 2 to the 53rd, giving a fraction from 0 up to
        // but not including 1. So x is spread evenly by magnitude from 1e-20 to 1e20.
        double x = std::pow(10.0, -20 + 40 * (double(s >> 11) / 9007199254740992.0));
        // The remainder runs from 0 to 6000, so y goes from -30 to 30 in steps of 0.01.
        double y = double(int64_t(s % 6001) - 3000) / 100;
        ASSERT_LE(std::llabs(Ordered(PortablePow(x, y)) - Ordered(std::pow(x, y))), 1) << x << " " << y;
    }
}

TEST(PortableMath, SpecialArguments) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PortableExp(710), inf);
    EXPECT_EQ(PortableExp(-inf), 0.0);
    EXPECT_EQ(PortableLog(0), -inf);
    EXPECT_EQ(PortableLog(inf), inf);
    EXPECT_TRUE(std::isnan(PortableLog(-1)));
    EXPECT_TRUE(std::isnan(PortableSin(inf)));
    EXPECT_TRUE(std::isnan(PortableAsin(1.5)));
    // The sign bit is read directly because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(PortableSin(-0.0)));
    EXPECT_TRUE(std::signbit(PortableTan(-0.0)));
    EXPECT_EQ(PortableAtan(-inf), -3.141592653589793 / 2);
}

TEST(PortableMath, WithinOneUlpOfTheCLibrary) {
    struct Fn {
        const char* name;
        double (*mine)(double);
        double (*ref)(double);
        // With logScale set these are powers of ten, otherwise they bound the argument itself.
        double lo, hi;
        bool logScale;
    };
    // The lambdas pick the double overload of each library function and convert to plain function
    // pointers.
    const Fn fns[] = {
        {"exp", PortableExp, [](double x) { return std::exp(x); }, -740, 709, false},
        {"log", PortableLog, [](double x) { return std::log(x); }, -300, 300, true},
        {"log10", PortableLog10, [](double x) { return std::log10(x); }, -300, 300, true},
        {"sin", PortableSin, [](double x) { return std::sin(x); }, -20, 20, false},
        {"sin large", PortableSin, [](double x) { return std::sin(x); }, 0, 300, true},
        {"cos", PortableCos, [](double x) { return std::cos(x); }, -20, 20, false},
        {"tan", PortableTan, [](double x) { return std::tan(x); }, -20, 20, false},
        {"tan large", PortableTan, [](double x) { return std::tan(x); }, 0, 300, true},
        {"atan", PortableAtan, [](double x) { return std::atan(x); }, -300, 300, true},
        {"asin", PortableAsin, [](double x) { return std::asin(x); }, -1, 1, false},
        {"acos", PortableAcos, [](double x) { return std::acos(x); }, -1, 1, false},
    };
    // The state runs on from one function to the next, so adding or moving a row changes the
    // arguments of the rows after it.
    uint64_t s = 88172645463325252ull;
    for (const Fn& f : fns) {
        int differing = 0;
        for (int i = 0; i < 5000; ++i) {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            double u = double(s >> 11) / 9007199254740992.0;
            double x = f.logScale ? std::pow(10.0, f.lo + (f.hi - f.lo) * u) : f.lo + (f.hi - f.lo) * u;
            int64_t d = Ordered(f.mine(x)) - Ordered(f.ref(x));
            ASSERT_LE(std::llabs(d), 1) << f.name << " " << x;
            differing += d != 0;
        }
        EXPECT_LT(differing, 50) << f.name;  // the two mostly agree to the last bit
    }
}

}  // namespace
}  // namespace tdw::lib
