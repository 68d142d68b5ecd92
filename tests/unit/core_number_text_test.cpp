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

namespace tdw {
namespace {

TEST(CoreNumberText, Classification) {
    struct Case {
        const char16_t* text;
        TokenKind kind;
    };
    const Case cases[] = {
        {u" 12 ", TokenKind::Integer}, {u"0x1F", TokenKind::Integer}, {u"1.5e3", TokenKind::Float},
        {u"1e3", TokenKind::Float},    {u"1e", TokenKind::String},     {u"0x", TokenKind::String},
        {u"1_000", TokenKind::String}, {u".", TokenKind::String},      {u"-", TokenKind::String},
        {u"+0", TokenKind::Integer},   {u"-0.0", TokenKind::Float},    {u"9223372036854775808", TokenKind::Integer},
        {u"١", TokenKind::String},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyNumber(c.text), c.kind) << std::string(c.text, c.text + 3);
}

TEST(CoreNumberText, TextToNumbers) {
    EXPECT_EQ(TextToInteger(u"1.5e3"), 1500);
    EXPECT_EQ(TextToInteger(u"1e3"), 1000);
    EXPECT_EQ(TextToInteger(u"12e-1"), 1);
    EXPECT_EQ(TextToInteger(u"-0x10"), -16);
    EXPECT_EQ(TextToInteger(u"7abc"), 7);
    EXPECT_EQ(TextToInteger(u"abc"), 0);
    EXPECT_EQ(TextToInteger(u"9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TextToInteger(u"0xFFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(TextToFloat(u"0xFFFFFFFFFFFFFFFF"), 9223372036854775807.0);
    EXPECT_EQ(TextToFloat(u" 2.5"), 2.5);
}

}  // namespace
}  // namespace tdw
