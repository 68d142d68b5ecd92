// The library routines called the way the call machinery calls them (success paths; the
// error paths are covered by the script tests, which run with the real error machinery).
#include <gtest/gtest.h>
#include <vector>
#include "lib/math_functions.h"
#include "lib/text_functions.h"
#include "lib/text_split.h"
#include "lib/type_functions.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/runtime_hooks.h"

namespace tdw::lib {
namespace {

// Runs routines with valid arguments and checks both the value and its type. Call turns a list of
// values into the pointer array the routines expect, requires an Ok result and returns the token;
// TextOf, IntOf and FloatOf then unpack it, failing if the type differs. That makes an Integer 3
// and a Float 3.0 different outcomes throughout. The id given to Call selects the variant where
// one routine serves several functions. Tests that replace runtime hooks or create arrays do their
// own setup.
ResultToken Call(BuiltInRoutine routine, int id, std::vector<Value> args) {
    std::vector<Value*> params;
    for (Value& v : args) params.push_back(&v);
    ResultToken r;
    routine(r, params.data(), int(params.size()), id);
    EXPECT_EQ(r.result, ExecResult::Ok);
    return r;
}

String TextOf(const ResultToken& r) {
    EXPECT_TRUE(r.value.IsString());
    // EXPECT does not stop the test, so a wrong type falls back to empty text instead of being
    // read as a string. The text is copied because the token is often a temporary.
    return r.value.IsString() ? String(r.value.text()) : String();
}
int64_t IntOf(const ResultToken& r) {
    EXPECT_TRUE(r.value.IsInteger());
    // The fallback -999 is not a result expected anywhere here, so a wrong type also fails the
    // comparison.
    return r.value.IsInteger() ? r.value.integer() : -999;
}
double FloatOf(const ResultToken& r) {
    EXPECT_TRUE(r.value.IsFloat());
    return r.value.IsFloat() ? r.value.flt() : -999;
}

TEST(TextRoutines, SubStrConvertsNumbersAndShares) {
    // A negative length leaves that many characters off the end: from position 2, "bcdef" without
    // its last two is "bcd".
    EXPECT_EQ(TextOf(Call(FnSubStr, 0, {Value(u"abcdef"), Value(u"2"), Value(-2)})), u"bcd");
    EXPECT_EQ(TextOf(Call(FnSubStr, 0, {Value(12345), Value(2), Value(2)})), u"23");
    EXPECT_EQ(TextOf(Call(FnSubStr, 0, {Value(1.5), Value(-2)})), u".5");
    EXPECT_EQ(TextOf(Call(FnSubStr, 0, {Value(u"abc"), Value(1.9)})), u"abc");  // positions truncate
    EXPECT_EQ(TextOf(Call(FnSubStr, 0, {Value(u"abc"), Value(2), Value::Omitted()})), u"bc");
    Value whole(u"shared text");
    ResultToken r = Call(FnSubStr, 0, {whole, Value(1)});
    // Equal block addresses show that taking the whole string shares its storage and makes no
    // copy.
    EXPECT_EQ(r.value.block(), whole.block());
}

TEST(TextRoutines, InStrArguments) {
    // A negative start searches from the right. The commas stand at 4 and 2, so the second one
    // found is at 2, still counted from the left.
    EXPECT_EQ(IntOf(Call(FnInStr, 0, {Value(u"a,b,c"), Value(u","), Value::Omitted(), Value(-1), Value(2)})), 2);
    EXPECT_EQ(IntOf(Call(FnInStr, 0, {Value(u"ABC"), Value(u"b"), Value(u"On")})), 0);
    EXPECT_EQ(IntOf(Call(FnInStr, 0, {Value(u"ÄBC"), Value(u"ä"), Value(u"Locale")})), 1);
    EXPECT_EQ(IntOf(Call(FnInStr, 0, {Value(1234), Value(3)})), 3);
    // The search starts at 4 and skips the "c" at 3, yet the result is a position in the whole
    // text.
    EXPECT_EQ(IntOf(Call(FnInStr, 0, {Value(u"abcabc"), Value(u"c"), Value(0), Value(u"4")})), 6);
}

TEST(TextRoutines, StrLenChrOrd) {
    EXPECT_EQ(IntOf(Call(FnStrLen, 0, {Value(u"中文")})), 2);
    EXPECT_EQ(IntOf(Call(FnStrLen, 0, {Value(0.1)})), 19);  // 0.10000000000000001
    ResultToken pair = Call(FnChr, 0, {Value(0x1F600)});
    EXPECT_EQ(TextOf(pair), u"\U0001F600");
    // Characters above 0xFFFF take two UTF-16 units; Ord joins the pair again.
    EXPECT_EQ(TextOf(pair).size(), 2u);
    EXPECT_EQ(IntOf(Call(FnOrd, 0, {pair.value})), 0x1F600);
    // The result has length 1, so a zero character is content and not a terminator.
    EXPECT_EQ(TextOf(Call(FnChr, 0, {Value(0)})), String(1, u'\0'));
    EXPECT_EQ(TextOf(Call(FnChr, 0, {Value(u"0x41")})), u"A");
    EXPECT_EQ(IntOf(Call(FnOrd, 0, {Value(u"")})), 0);
    EXPECT_EQ(IntOf(Call(FnOrd, 0, {Value(u"\xD800x")})), 0xD800);  // a lone lead surrogate
    // The number becomes the text "65" first, so the answer is the code of its first digit.
    EXPECT_EQ(IntOf(Call(FnOrd, 0, {Value(65)})), u'6');
}

TEST(TextRoutines, StrReplaceCountGoesThroughTheOutputParameter) {
    // Static because the hook below captures nothing and can only reach variables like these. They
    // are reset by hand so that a repeated run starts afresh.
    static int64_t stored;
    static int calls;
    // The hooks are shared by the whole process, so they are saved here and put back at the end.
    // The checks in between use EXPECT, which carries on after a failure and still reaches the
    // restore.
    ObjectRuntimeHooks saved = RuntimeHooks();
    stored = -1;
    calls = 0;
    RuntimeHooks().assignReference = [](const Value&, const Value& v) {
        stored = v.integer();
        ++calls;
        return ExecResult::Ok;
    };
    Value target(u"any reference");
    // The limit of 2 leaves the third "a" alone, and the count reported is the replacements made,
    // not the matches present.
    EXPECT_EQ(TextOf(Call(FnStrReplace, 0, {Value(u"aaa"), Value(u"a"), Value(u"b"), Value::Omitted(), target, Value(2)})),
              u"bba");
    EXPECT_EQ(stored, 2);
    Value hay(u"xyz");
    ResultToken r = Call(FnStrReplace, 0, {hay, Value(u"q"), Value(u"b"), Value(0), target});
    EXPECT_EQ(r.value.block(), hay.block());  // nothing replaced: the haystack itself
    // The count is stored even when it is zero, so the caller's variable never keeps an old
    // number.
    EXPECT_EQ(stored, 0);
    Call(FnStrReplace, 0, {Value(u"abc"), Value(u"b")});
    EXPECT_EQ(calls, 2);  // no output argument, no store
    EXPECT_EQ(TextOf(Call(FnStrReplace, 0, {Value(u"abc"), Value(u"B")})), u"ac");
    RuntimeHooks() = saved;
}

TEST(TextRoutines, CaseTrimCompare) {
    EXPECT_EQ(TextOf(Call(FnStrCase, 0, {Value(u"ÄbC中")})), u"äbc中");
    EXPECT_EQ(TextOf(Call(FnStrCase, 1, {Value(u"äbc")})), u"ÄBC");
    // Id 0 trims both ends, 1 the left and 2 the right.
    EXPECT_EQ(TextOf(Call(FnTrim, 0, {Value(u" \tx y\t ")})), u"x y");
    EXPECT_EQ(TextOf(Call(FnTrim, 1, {Value(u"  x  ")})), u"x  ");
    EXPECT_EQ(TextOf(Call(FnTrim, 2, {Value(u"  x  ")})), u"  x");
    EXPECT_EQ(TextOf(Call(FnTrim, 0, {Value(u"--x-+"), Value(u"-+")})), u"x");
    // Newlines are not in the default set, so they also shield the spaces behind them.
    EXPECT_EQ(TextOf(Call(FnTrim, 0, {Value(u"\n x \n")})), u"\n x \n");
    EXPECT_EQ(IntOf(Call(FnStrCompare, 0, {Value(u"abc"), Value(u"ABC")})), 0);
    EXPECT_EQ(IntOf(Call(FnStrCompare, 0, {Value(u"abc"), Value(u"ABC"), Value(1)})), 1);
    // Logical order compares digit runs as numbers, so 10 follows 9; by characters "1" would sort
    // before "9".
    EXPECT_EQ(IntOf(Call(FnStrCompare, 0, {Value(u"a10"), Value(u"a9"), Value(u"Logical")})), 1);
    EXPECT_EQ(IntOf(Call(FnStrCompare, 0, {Value(u"a"), Value(u"b")})), -1);
}

TEST(MathRoutines, IntegerAndFloatResults) {
    EXPECT_EQ(IntOf(Call(FnAbs, 0, {Value(u"-0x10")})), 16);
    EXPECT_EQ(FloatOf(Call(FnAbs, 0, {Value(-2.5)})), 2.5);
    // Id 1 rounds up and id 0 rounds down, which differ in direction for negatives: -1 against -2.
    EXPECT_EQ(IntOf(Call(FnCeilFloor, 1, {Value(-1.5)})), -1);
    EXPECT_EQ(IntOf(Call(FnCeilFloor, 0, {Value(-1.5)})), -2);
    EXPECT_EQ(IntOf(Call(FnCeilFloor, 0, {Value(7)})), 7);
    EXPECT_EQ(IntOf(Call(FnRound, 0, {Value(2.5)})), 3);
    EXPECT_EQ(IntOf(Call(FnRound, 0, {Value(-2.5)})), -3);
    // Negative places round left of the decimal point: 1250 is 12.5 hundreds, and the half goes
    // away from zero to 13, giving 1300.
    EXPECT_EQ(IntOf(Call(FnRound, 0, {Value(1250), Value(-2)})), 1300);
    EXPECT_EQ(IntOf(Call(FnRound, 0, {Value(-1249), Value(-2)})), -1200);
    EXPECT_EQ(TextOf(Call(FnRound, 0, {Value(3.14159), Value(2)})), u"3.14");
    // With positive places the result is text, which keeps the trailing zeros a number would lose.
    EXPECT_EQ(TextOf(Call(FnRound, 0, {Value(3), Value(2)})), u"3.00");
    // The remainder takes the sign of the dividend, not of the divisor.
    EXPECT_EQ(IntOf(Call(FnMod, 0, {Value(7), Value(-3)})), 1);
    EXPECT_EQ(IntOf(Call(FnMod, 0, {Value(-7), Value(3)})), -1);
    // The quotient would not fit in 64 bits, so a plain C++ remainder is undefined here; the
    // routine must still return 0.
    EXPECT_EQ(IntOf(Call(FnMod, 0, {Value(INT64_MIN), Value(-1)})), 0);
    EXPECT_EQ(FloatOf(Call(FnMod, 0, {Value(7.5), Value(2)})), 1.5);
    EXPECT_EQ(FloatOf(Call(FnSqrtLogLn, 0, {Value(16)})), 4.0);
    EXPECT_EQ(FloatOf(Call(FnSqrtLogLn, 1, {Value(1000)})), 3.0);
    EXPECT_EQ(FloatOf(Call(FnSqrtLogLn, 2, {Value(1)})), 0.0);
    EXPECT_EQ(FloatOf(Call(FnASinACos, 1, {Value(1)})), 0.0);
    EXPECT_EQ(FloatOf(Call(FnExp, 0, {Value(0)})), 1.0);
}

TEST(MathRoutines, MinMaxKeepTheWinnersType) {
    EXPECT_EQ(IntOf(Call(FnMinMax, 1, {Value(3), Value(1), Value(u"4"), Value(1), Value(5), Value(9), Value(2)})), 9);
    EXPECT_EQ(FloatOf(Call(FnMinMax, 0, {Value(3), Value(2.5), Value(u"7")})), 2.5);
    // The winner comes back as the number 16, not as the text it was given in.
    EXPECT_EQ(IntOf(Call(FnMinMax, 0, {Value(u" 0x10 "), Value(17)})), 16);
    // Large integers compare exactly, not through doubles.
    EXPECT_EQ(IntOf(Call(FnMinMax, 1, {Value(INT64_MAX - 1), Value(INT64_MAX)})), INT64_MAX);
}

TEST(MathRoutines, RandomBounds) {
    for (int i = 0; i < 200; ++i) {
        // The bounds may come in either order.
        int64_t r = IntOf(Call(FnRandom, 0, {Value(10), Value(-10)}));
        ASSERT_GE(r, -10);
        ASSERT_LE(r, 10);
        // A single argument is the upper bound, with zero as the lower one. A float bound gives a
        // float result.
        double f = FloatOf(Call(FnRandom, 0, {Value(1.5)}));
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 1.5);
        int64_t one = IntOf(Call(FnRandom, 0, {Value::Omitted(), Value(3)}));
        ASSERT_GE(one, 0);
        ASSERT_LE(one, 3);
    }
    double u = FloatOf(Call(FnRandom, 0, {}));
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
}

TEST(TypeRoutines, NumberTestsAndType) {
    struct Case {
        int id;
        Value v;
        int64_t expected;
    };
    // Text is judged by the number it spells, with blanks around it allowed, so "1e3" is a float
    // and not an integer. For real numbers the stored type decides: 1.0 is not an integer.
    const Case cases[] = {
        {kIsInteger, Value(u"0x1F"), 1}, {kIsInteger, Value(u" 12 "), 1}, {kIsInteger, Value(u"1e3"), 0},
        {kIsInteger, Value(1.0), 0},     {kIsInteger, Value(5), 1},       {kIsFloat, Value(u"1e3"), 1},
        {kIsFloat, Value(u"1."), 1},     {kIsFloat, Value(2), 0},         {kIsFloat, Value(2.0), 1},
        {kIsNumber, Value(u" "), 0},     {kIsNumber, Value(u"-.5"), 1},   {kIsNumber, Value(u"."), 0},
        {kIsNumber, Value(u"1_000"), 0}, {kIsDigit, Value(u"123"), 1},    {kIsDigit, Value(u"12a"), 0},
        {kIsTime, Value(u"20240229"), 1}, {kIsAlpha, Value(u""), 1},      {kIsSpace, Value(u" \t"), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(IntOf(Call(FnIsType, c.id, {c.v})), c.expected) << c.id;
    EXPECT_EQ(IntOf(Call(FnIsType, kIsAlpha, {Value(u"中文"), Value(u"locale")})), 1);
    // An empty mode means the plain ASCII rules.
    EXPECT_EQ(IntOf(Call(FnIsType, kIsAlpha, {Value(u"中文"), Value(u"")})), 0);
    EXPECT_EQ(TextOf(Call(FnType, 0, {Value(1.0)})), u"Float");
    EXPECT_EQ(TextOf(Call(FnType, 0, {Value(1)})), u"Integer");
    EXPECT_EQ(TextOf(Call(FnType, 0, {Value(u"1")})), u"String");
}

}  // namespace
}  // namespace tdw::lib

namespace tdw::lib {
namespace {

TEST(TextRoutines, StrSplitMakesAnArray) {
    // Set up before any Array is created, both by the routine and by the test itself.
    InitObjectModel();
    Value list = Call(FnStrSplit, 0, {Value(u" a, b,c "), Value(u","), Value(u" ")}).value;
    ASSERT_TRUE(list.IsObject());
    auto* pieces = dynamic_cast<Array*>(list.object());
    ASSERT_NE(pieces, nullptr);
    // ASSERT stops here on a wrong length, so the indexing below stays in range. At counts from 0.
    ASSERT_EQ(pieces->Length(), 3u);
    EXPECT_EQ(pieces->At(0).text(), u"a");
    EXPECT_EQ(pieces->At(2).text(), u"c");
    // An Array of delimiters, and a limit on the number of pieces.
    Value delimiters = Value::AdoptObject(new Array());
    dynamic_cast<Array*>(delimiters.object())->AppendValue(Value(u";"));
    dynamic_cast<Array*>(delimiters.object())->AppendValue(Value(u"-"));
    Value split = Call(FnStrSplit, 0, {Value(u"1;2-3;4"), delimiters, Value::Omitted(), Value(3)}).value;
    auto* three = dynamic_cast<Array*>(split.object());
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->Length(), 3u);
    // Two cuts make three pieces, so the last ";" stays in the text.
    EXPECT_EQ(three->At(2).text(), u"3;4");
}

}  // namespace
}  // namespace tdw::lib
