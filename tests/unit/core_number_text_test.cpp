// Number text of the language core: float and integer formatting, hex prefixes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exec/number_text.h"

namespace tdw {
namespace {

TEST(CoreNumberText, FloatFormatting) {
    struct Case {
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {3.0, u"3.0"},
        {0.1, u"0.10000000000000001"},
        {1e20, u"1e+20"},
        {1.0 / 3, u"0.33333333333333331"},
        {-2.5, u"-2.5"},
        {0.0, u"0.0"},
        {1e-7, u"9.9999999999999995e-08"},
        {std::numeric_limits<double>::infinity(), u"inf"},
        {-std::numeric_limits<double>::infinity(), u"-inf"},
        {123456789012345678.0, u"1.2345678901234568e+17"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToString(c.value), String(c.text)) << c.value;
}

TEST(CoreNumberText, IntegerFormatting) {
    EXPECT_EQ(IntegerToString(0), u"0");
    EXPECT_EQ(IntegerToString(-42), u"-42");
    EXPECT_EQ(IntegerToString(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(IntegerToString(INT64_MAX), u"9223372036854775807");
}

TEST(CoreNumberText, HexPrefix) {
    EXPECT_TRUE(HasHexPrefix(u"0x1F"));
    EXPECT_TRUE(HasHexPrefix(u"  -0Xa"));
    EXPECT_FALSE(HasHexPrefix(u"0x"));
    EXPECT_FALSE(HasHexPrefix(u"0xg"));
    EXPECT_FALSE(HasHexPrefix(u"x1"));
}

}  // namespace
}  // namespace tdw
