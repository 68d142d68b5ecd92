// The errors the library routines raise for bad arguments (message, class and extra text as
// recorded by the test build of the error functions).
#include <gtest/gtest.h>
#include <vector>
#include "lib/format_function.h"
#include "lib/math_functions.h"
#include "lib/text_functions.h"
#include "lib/text_split.h"
#include "lib/type_functions.h"
#include "objects_support.h"

namespace tdw::lib {
namespace {

// Calls each routine with arguments it must reject and compares the recorded error with the
// expected one. A row holds everything for one call, and the loop builds the parameter list,
// clears the error record, calls the routine and checks the failure result, message and, where
// given, class. A second test looks at the extra text instead. Both set up the object model and
// open a try scope before the first call.
struct ErrorCase {
    BuiltInRoutine routine;
    // Passed through as the routine's last argument, where it picks the variant of a routine that
    // serves several functions, such as kIsDigit for FnIsType.
    int id;
    std::vector<Value> args;
    const char16_t* message;
    const char16_t* type;  // null: not checked (the error machinery picks the class)
};

TEST(LibraryRoutineErrors, MessagesAndClasses) {
    // Must come before the table, whose last row already creates an Object from ObjectPrototype().
    InitObjectModel();
    test::InTryScope inTry;  // errors become pending exceptions the test can read
    // Parameter numbers in the messages count from 1. A value of the wrong kind names the expected
    // and received types, while an unacceptable value of a usable kind is just "invalid". Format
    // shows both: too few arguments are blamed on the pattern, parameter 1, but text given to
    // "{:d}" is blamed on its own position, 2.
    const ErrorCase cases[] = {
        {FnInStr, 0, {Value(u"abc"), Value(u"")}, u"Parameter #2 invalid.", nullptr},
        {FnInStr, 0, {Value(u"abc"), Value(u"b"), Value(u"Logical")}, u"Parameter #3 invalid.", nullptr},
        {FnInStr, 0, {Value(u"abc"), Value(u"b"), Value(2)}, u"Parameter #3 invalid.", nullptr},
        {FnInStr, 0, {Value(u"abc"), Value(u"b"), Value(1.0)}, u"Parameter #3 invalid.", nullptr},
        {FnInStr, 0, {Value(u"abc"), Value(u"b"), Value(0), Value(u"x")},
         u"Parameter #4 requires an Integer, but received a String.", u"TypeError"},
        {FnStrReplace, 0, {Value(u"abc"), Value(u"b"), Value(u"x"), Value(u"yes")}, u"Parameter #4 invalid.",
         nullptr},
        {FnSubStr, 0, {Value(u"abc"), Value(u"x")}, u"Parameter #2 requires an Integer, but received a String.",
         u"TypeError"},
        {FnChr, 0, {Value(-1)}, u"Parameter #1 invalid.", nullptr},
        {FnChr, 0, {Value(0x110000)}, u"Parameter #1 invalid.", nullptr},
        {FnChr, 0, {Value(u"abc")}, u"Parameter #1 requires a Number, but received a String.", u"TypeError"},
        {FnStrCompare, 0, {Value(u"a"), Value(u"b"), Value(u"maybe")}, u"Parameter #3 invalid.", nullptr},
        {FnAbs, 0, {Value(u"x")}, u"Parameter #1 requires a Number, but received a String.", u"TypeError"},
        {FnMod, 0, {Value(1), Value(0)}, u"Divide by zero.", u"ZeroDivisionError"},
        {FnMod, 0, {Value(1.5), Value(0.0)}, u"Divide by zero.", u"ZeroDivisionError"},
        {FnMinMax, 1, {Value(1), Value(u"a")}, u"Parameter #2 requires a Number, but received a String.",
         u"TypeError"},
        {FnSqrtLogLn, 0, {Value(-1)}, u"Parameter #1 invalid.", nullptr},
        {FnASinACos, 0, {Value(2)}, u"Parameter #1 invalid.", nullptr},
        {FnIsType, kIsDigit, {Value(5)}, u"Parameter #1 requires a String, but received an Integer.", u"TypeError"},
        {FnIsType, kIsAlpha, {Value(u"a"), Value(u"bogus")}, u"Parameter #2 invalid.", nullptr},
        {FnFormat, 0, {Value(u"{} {}"), Value(1)}, u"Parameter #1 invalid.", nullptr},
        {FnFormat, 0, {Value(u"{:d}"), Value(u"abc")}, u"Parameter #2 requires a Number, but received a String.",
         u"TypeError"},
        {FnStrSplit, 0, {Value(u"a"), Value::AdoptObject(new Object(ObjectPrototype()))},
         u"Parameter #2 requires a String, but received an Object.", u"TypeError"},
    };
    for (const ErrorCase& c : cases) {
        // The table is const and the routines take non-const pointers, so each row works on a
        // copy, complete before its addresses are taken.
        std::vector<Value> args = c.args;
        std::vector<Value*> params;
        for (Value& v : args) params.push_back(&v);
        ResultToken r;
        // Without this, a routine that raised nothing could pass on the error left by the row
        // before.
        test::ClearError();
        c.routine(r, params.data(), int(params.size()), c.id);
        EXPECT_EQ(r.result, ExecResult::Fail);
        EXPECT_TRUE(test::LastError().raised);
        EXPECT_EQ(test::LastError().message, String(c.message));
        if (c.type) EXPECT_EQ(test::LastError().type, String(c.type));
    }
}

TEST(LibraryRoutineErrors, ExtraTextNamesTheValue) {
    InitObjectModel();
    test::InTryScope inTry;
    // The empty needle is what InStr rejects, so the extra text describes b, not a.
    Value a(u"abc"), b(u"");
    Value* params[] = {&a, &b};
    ResultToken r;
    test::ClearError();
    FnInStr(r, params, 2, 0);
    // An empty value has no text, so its type stands in.
    EXPECT_EQ(test::LastError().extra, u"empty string");
    Value s(u"nope");
    Value* one[] = {&s};
    // Cleared again so that the text checked next can only come from FnChr.
    test::ClearError();
    FnChr(r, one, 1, 0);
    EXPECT_EQ(test::LastError().extra, u"nope");
}

}  // namespace
}  // namespace tdw::lib
