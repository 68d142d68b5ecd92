// RegExMatch, RegExReplace and ~= as the call machinery calls them: starting positions,
// raised errors, the match object's members, output variables and callouts into script
// functions.
#include <gtest/gtest.h>

#include <vector>

#include "exec/var.h"
#include "lib/regex.h"
#include "lib/regex_match_object.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/func.h"
#include "objects/runtime_hooks.h"
#include "objects_support.h"

namespace tdw {
namespace {

using test::LastError;

// The value of the script's pcre_callout global for these tests; Omitted: no such global.
Value g_calloutGlobal = Value::Omitted();

// Returning false means that no such global exists and leaves `out` untouched. Tests turn callouts
// on and off by assigning `g_calloutGlobal`, since SetUp installs this reader for every test.
bool ReadGlobal(StringView name, Value& out) {
    if (name != u"pcre_callout" || g_calloutGlobal.IsOmitted()) return false;
    out = g_calloutGlobal;
    return true;
}

// Fixture that calls the regex routines directly, with runtime hooks that work on plain Var
// objects in place of a running script. Call clears the pending error first, so what LastError
// reports after it belongs to that call.
class RegexFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectModel();
        Object* proto = ProtoOf(BuiltInClass::RegExMatchInfo);
        // SetUp runs before each test, while the prototype may already carry the members from an
        // earlier one; the check keeps them from being defined twice.
        if (!proto->HasOwn(u"Pos")) regex::DefineRegExMatchInfoMembers(proto);
        // The copy has to be taken before the two hooks below are replaced, because TearDown
        // restores from it. The global reader stays installed, but with `g_calloutGlobal` back at
        // Omitted it finds nothing.
        saved_ = RuntimeHooks();
        RuntimeHooks().readVariable = [](Var* v) {
            Var* t = v->Resolve();
            return t->IsUnset() ? Value::Omitted() : t->value;
        };
        RuntimeHooks().assignReference = [](const Value& target, const Value& v) {
            target.variable()->Resolve()->Assign(v);
            return ExecResult::Ok;
        };
        SetRegExGlobalReader(ReadGlobal);
        g_calloutGlobal = Value::Omitted();
        test::ClearError();
    }
    void TearDown() override {
        RuntimeHooks() = saved_;
        g_calloutGlobal = Value::Omitted();
    }

    // Calls a routine; `expectOk` false expects a raised error.
    ResultToken Call(BuiltInRoutine routine, std::vector<Value> args, bool expectOk = true) {
        std::vector<Value*> params;
        // The pointers refer into `args`, so the vector must not grow once they are collected.
        // Omitted arguments keep their slot, which lets a later parameter be given without the
        // earlier ones.
        for (Value& v : args) params.push_back(&v);
        ResultToken r;
        test::ClearError();
        routine(r, params.data(), int(params.size()), 0);
        EXPECT_EQ(r.result == ExecResult::Ok, expectOk) << test::Narrow(LastError().message);
        return r;
    }
    int64_t Pos(StringView hay, StringView pattern, Value start = Value::Omitted()) {
        ResultToken r = Call(FnRegExMatch, {Value(hay), Value(pattern), Value::Omitted(), start});
        // -999 cannot be confused with a position or with 0 for "no match"; it shows that the
        // result was not an integer.
        return r.value.IsInteger() ? r.value.integer() : -999;
    }
    // Checks the message and the extra text but not the error's class. The error stays pending
    // afterwards, so a test can look at LastError().type itself.
    void ExpectError(std::vector<Value> args, const char16_t* message, const char16_t* extra,
                     BuiltInRoutine routine = FnRegExMatch) {
        Call(routine, std::move(args), false);
        EXPECT_TRUE(LastError().raised);
        EXPECT_EQ(LastError().message, message);
        EXPECT_EQ(LastError().extra, extra);
    }
    Value Out() { return Value::OfVariable(&out_); }

    Var out_{u"m"};
    ObjectRuntimeHooks saved_;
};

TEST_F(RegexFunctions, StartingPositions) {
    // Positions are 1-based, so start 3 in "abcabc" is offset 2 and the next `b` is at 5. A
    // negative start counts back from the end: -1 in "abc" is offset 2, where `c` is found at 3
    // but `b` no longer is. Starts too far out on either side are clamped, so 100 lands on the
    // end, position 4.
    struct {
        const char16_t* hay;
        const char16_t* pattern;
        Value start;
        int64_t expected;
    } cases[] = {
        {u"abcabc", u"b", Value::Omitted(), 2},
        {u"abcabc", u"b", Value(3), 5},
        {u"abcabc", u"b", Value(u"3"), 5},  // numeric text
        {u"abc", u"c", Value(-1), 3},       // -1 looks at the last character only
        {u"abc", u"b", Value(-1), 0},
        {u"abc", u"a", Value(-100), 1},     // before the start: from the start
        {u"abc", u"$", Value(100), 4},      // past the end: at the end
        {u"abc", u"a", Value(4), 0},
        {u"ABC", u"i)b", Value::Omitted(), 2},
        {u"xyz", u"i)", Value::Omitted(), 1},
        {u"xabc", u"(abc)", Value::Omitted(), 2},
        {u"a\U0001F600b", u"b", Value::Omitted(), 4},  // positions count code units
        {u"12345", u"3", Value::Omitted(), 3},
    };
    for (auto& c : cases) EXPECT_EQ(Pos(c.hay, c.pattern, c.start), c.expected) << test::Narrow(c.pattern);
    EXPECT_EQ(Call(FnRegExMatch, {Value(12345), Value(34)}).value.integer(), 3);  // numbers as text
}

TEST_F(RegexFunctions, Errors) {
    // Start 0 is not clamped as -100 is; it ends as the engine's bad-offset error. The extra text
    // carries the engine's code: -24 bad offset, -10 malformed UTF-16, -11 an offset inside a
    // surrogate pair, -8 match limit.
    ExpectError({Value(u"abc"), Value(u"a"), Value::Omitted(), Value(0)}, u"PCRE execution error.", u"-24");
    ExpectError({Value(u"a"), Value(u"i)(")}, u"Compile error 14 at offset 1: missing )", u"");
    EXPECT_EQ(LastError().type, u"Error");
    ExpectError({Value(u"a"), Value(u"a("), Value(u"b")}, u"Compile error 14 at offset 2: missing )", u"",
                FnRegExReplace);
    const char16_t lone[] = {u'a', 0xDC00, 0};
    ExpectError({Value(lone), Value(u"a")}, u"PCRE execution error.", u"-10");
    // The pair takes positions 2 and 3, so start 3 is offset 2, between its halves.
    ExpectError({Value(u"a\U0001F600"), Value(u"."), Value::Omitted(), Value(3)}, u"PCRE execution error.", u"-11");
    ExpectError({Value(String(40, u'a') + u"b"), Value(u"^(a+)+$")}, u"PCRE execution error.", u"-8");
    // An object is refused as haystack with a TypeError, whereas numbers are accepted and read as
    // text.
    Call(FnRegExMatch, {test::Obj(new Object(ObjectPrototype())), Value(u"a")}, false);
    EXPECT_EQ(LastError().type, u"TypeError");
}

TEST_F(RegexFunctions, MatchObjectMembers) {
    // The leading space puts the match at 2 with length 6: "Abc" at 2 to 4, `-` at 5, "12" at 6
    // and 7. The optional `(z)` takes no part, so group 3 exists without a value.
    ResultToken r = Call(FnRegExMatch, {Value(u" Abc-12"), Value(u"i)(?<word>[a-z]+)-(\\d+)(z)?"), Out()});
    EXPECT_EQ(r.value.integer(), 2);
    Value m = out_.value;
    ASSERT_TRUE(m.IsObject());
    EXPECT_EQ(m.object()->Type(), u"RegExMatchInfo");
    auto text = [](const test::Outcome& o) { return o.value.IsString() ? String(o.value.text()) : u"<not text>"; };
    auto num = [](const test::Outcome& o) { return o.value.IsInteger() ? o.value.integer() : -999; };
    // A null member name indexes the object itself, as in m[1]; with no index the whole match is
    // returned.
    EXPECT_EQ(text(test::GetM(m, nullptr, {})), u"Abc-12");
    EXPECT_EQ(text(test::GetM(m, nullptr, {Value(1)})), u"Abc");
    EXPECT_EQ(text(test::GetM(m, nullptr, {Value(u"WORD")})), u"Abc");
    // Numeric text counts as a group number, not as a name to look up.
    EXPECT_EQ(text(test::GetM(m, nullptr, {Value(u"2")})), u"12");
    EXPECT_EQ(text(test::GetM(m, nullptr, {Value(3)})), u"");  // did not take part
    EXPECT_EQ(text(test::GetM(m, u"word")), u"Abc");          // a group name as a property
    EXPECT_EQ(num(test::GetM(m, u"Pos")), 2);
    EXPECT_EQ(num(test::GetM(m, u"Pos", {Value(2)})), 6);
    EXPECT_EQ(num(test::CallM(m, u"Pos", {Value(u"word")})), 2);
    // A group that took no part has position 0, which no real match can have, since positions
    // start at 1.
    EXPECT_EQ(num(test::CallM(m, u"Pos", {Value(3)})), 0);
    EXPECT_EQ(num(test::GetM(m, u"Len")), 6);
    EXPECT_EQ(num(test::CallM(m, u"Len", {Value(2)})), 2);
    EXPECT_EQ(text(test::CallM(m, u"Name", {Value(1)})), u"word");
    EXPECT_EQ(text(test::GetM(m, u"Name", {Value(2)})), u"");
    // Counts the groups of the pattern, including the unset third one but not the whole match.
    EXPECT_EQ(num(test::GetM(m, u"Count")), 3);
    EXPECT_EQ(text(test::GetM(m, u"Mark")), u"");

    // The valid numbers are 0 to 3, so 4 and -1 are just outside; 1.5 is refused rather than
    // rounded to a group.
    for (Value bad : {Value(4), Value(-1), Value(u"nope"), Value(1.5)}) {
        test::Outcome o = test::GetM(m, nullptr, {bad});
        EXPECT_EQ(o.code, ExecResult::Fail);
        EXPECT_EQ(LastError().message, u"Parameter #1 invalid.");
    }
    // An unknown property is looked up as a group name, so it fails with the same message as
    // m["nope"].
    EXPECT_EQ(test::GetM(m, u"nope").code, ExecResult::Fail);
    EXPECT_EQ(LastError().message, u"Parameter #1 invalid.");
    EXPECT_EQ(test::GetM(m, u"word", {Value(1)}).code, ExecResult::Fail);  // m.word[1]
    EXPECT_EQ(LastError().message, u"Invalid usage.");
    // Pos and Len fall back to the whole match when no group is given, as checked above; Name has
    // no such default.
    EXPECT_EQ(test::CallM(m, u"Name").code, ExecResult::Fail);  // a group is required
}

TEST_F(RegexFunctions, MarkDuplicateNamesAndNoMatch) {
    // `J)` allows both alternatives to use the name x. Subject "b" fails the first one, so group 2
    // holds the value and the mark passed on the successful path is B.
    Call(FnRegExMatch, {Value(u"b"), Value(u"J)(?<x>a)(*MARK:A)|(?<x>b)(*MARK:B)"), Out()});
    Value m = out_.value;
    ASSERT_TRUE(m.IsObject());
    EXPECT_EQ(test::GetM(m, u"Mark").value.text(), u"B");
    EXPECT_EQ(test::GetM(m, u"Pos", {Value(u"x")}).value.integer(), 1);  // the x that took part
    EXPECT_EQ(test::CallM(m, u"Name", {Value(2)}).value.text(), u"x");
    // No match: the output variable receives an empty string.
    EXPECT_EQ(Call(FnRegExMatch, {Value(u"q"), Value(u"z"), Out()}).value.integer(), 0);
    // `out_` held the match object of the call above, so this also shows that a miss overwrites
    // the old value instead of leaving it there.
    EXPECT_TRUE(out_.value.IsString());
    EXPECT_TRUE(out_.value.text().empty());
}

TEST_F(RegexFunctions, EnumeratesGroups) {
    Call(FnRegExMatch, {Value(u"k=v"), Value(u"(\\w)=(\\w)(x)?"), Out()});
    Value m = out_.value;
    Value enumerator;
    ASSERT_EQ(GetEnumerator(m, 2, enumerator), ExecResult::Ok);
    Var a(u"a"), b(u"b");
    Value ra = Value::OfVariable(&a), rb = Value::OfVariable(&b);
    Value* refs[] = {&ra, &rb};
    std::vector<std::pair<int64_t, String>> seen;
    for (bool more = true;;) {
        ASSERT_EQ(EnumeratorNext(enumerator, refs, 2, more), ExecResult::Ok);
        // `more` turns false on the call after the last group, so it has to be checked before `a`
        // and `b` are read; otherwise the last pair would be recorded twice.
        if (!more) break;
        seen.push_back({a.value.integer(), String(b.value.text())});
    }
    // With two variables the enumerator gives the group number and its text. It starts at 1,
    // leaving out the whole match, and still lists the unset group 3 with empty text.
    std::vector<std::pair<int64_t, String>> expected = {{1, u"k"}, {2, u"v"}, {3, u""}};
    EXPECT_EQ(seen, expected);
}

TEST_F(RegexFunctions, Replace) {
    Var count(u"n");
    Value countRef = Value::OfVariable(&count);
    ResultToken r = Call(FnRegExReplace, {Value(u"a1b22c"), Value(u"(\\d+)"), Value(u"<$U1$$>"), countRef});
    // `$U1` inserts group 1 in upper case, which leaves digits as they are, and `$$` gives one
    // dollar sign.
    EXPECT_EQ(r.value.text(), u"a<1$>b<22$>c");
    EXPECT_EQ(count.value.integer(), 2);
    // The fifth argument is the limit and the sixth the start. From position 2, two replacements
    // change the second and third `a`, so the fourth stays.
    r = Call(FnRegExReplace, {Value(u"aaaa"), Value(u"a"), Value(u"b"), countRef, Value(2), Value(2)});
    EXPECT_EQ(r.value.text(), u"abba");
    EXPECT_EQ(count.value.integer(), 2);
    Value hay(u"xyz");
    r = Call(FnRegExReplace, {hay, Value(u"q"), Value(u"b"), countRef});
    // Comparing blocks rather than text proves that the result shares the haystack's storage and
    // was not rebuilt as an equal string.
    EXPECT_EQ(r.value.block(), hay.block());  // nothing replaced: the haystack itself
    EXPECT_EQ(count.value.integer(), 0);
    EXPECT_EQ(Call(FnRegExReplace, {Value(u"abc"), Value(u"b")}).value.text(), u"ac");  // no replacement: removes
    // `x*` matches emptily before each letter and at the end, four times in all. After an empty
    // match the routine has to copy one character and move on, or it would find the same spot
    // again.
    EXPECT_EQ(Call(FnRegExReplace, {Value(u"abc"), Value(u"x*"), Value(u"-")}).value.text(), u"-a-b-c-");
    EXPECT_EQ(Call(FnRegExReplace, {Value(u"abc"), Value(u"(b)"), Value(u"$U1")}).value.text(), u"aBc");
    // `$$` is consumed first as a dollar sign, so the 1 after it is plain text and not a group
    // reference.
    EXPECT_EQ(Call(FnRegExReplace, {Value(u"abc"), Value(u"(b)"), Value(u"$$1")}).value.text(), u"a$1c");
    ExpectError({Value(u"abc"), Value(u"b"), Value(u"-"), Value::Omitted(), Value::Omitted(), Value(0)},
                u"PCRE execution error.", u"-24", FnRegExReplace);
}

TEST_F(RegexFunctions, MatchOperator) {
    ResultToken r;
    EXPECT_EQ(RegExMatchOperator(r, Value(u"ABC"), Value(u"i)b")), ExecResult::Ok);
    EXPECT_EQ(r.value.integer(), 2);
    ResultToken r2;
    EXPECT_EQ(RegExMatchOperator(r2, Value(u"ABC"), Value(u"b")), ExecResult::Ok);
    // A miss is still Ok with 0 as its value; Fail is kept for raised errors such as the unclosed
    // class below.
    EXPECT_EQ(r2.value.integer(), 0);
    ResultToken r3;
    EXPECT_EQ(RegExMatchOperator(r3, Value(u"a"), Value(u"[a")), ExecResult::Fail);
    EXPECT_EQ(LastError().message, u"Compile error 6 at offset 2: missing terminating ] for character class");
    bool found = false;
    EXPECT_EQ(RegExFind(u"Untitled - Notepad", u"i)notepad$", found), ExecResult::Ok);
    EXPECT_TRUE(found);
}

// A script function stand-in for pcre_callout: records its arguments and answers per call.
struct CalloutLog {
    // These gain one entry per callout, while the strings below hold what the latest call saw.
    std::vector<int64_t> numbers, positions, matchPos, matchLen;
    String haystack, pattern, group1;
    std::vector<int> answers;  // consumed in order; 0 afterwards
    bool fail = false;
    bool nested = false;
};
// The routine is passed as a plain function that captures nothing, so its log has to be global.
// Tests assign a fresh CalloutLog before they rely on counts or answers.
CalloutLog g_log;

// Receives the match so far, the callout number, a position, the haystack and the pattern, in that
// order. The arguments are logged before `fail` is looked at, so a call that raises an error is
// counted too.
void CalloutRoutine(ResultToken& result, Value** params, int count, int) {
    Value m = Resolve(*params[0]);
    g_log.numbers.push_back(Resolve(*params[1]).integer());
    g_log.positions.push_back(Resolve(*params[2]).integer());
    g_log.matchPos.push_back(test::GetM(m, u"Pos").value.integer());
    g_log.matchLen.push_back(test::GetM(m, u"Len").value.integer());
    g_log.group1 = String(test::GetM(m, nullptr, {Value(1)}).value.text());
    g_log.haystack = String(Resolve(*params[3]).text());
    g_log.pattern = String(Resolve(*params[4]).text());
    if (g_log.fail) {
        result.result = ThrowError(ErrorClass::ValueError, u"from the callout");
        return;
    }
    if (g_log.nested) {
        // Another regex inside the callout, pushing every entry out of the cache.
        for (int i = 0; i < 120; ++i) {
            // The same text is haystack and pattern, so each match is at position 1, and 120
            // different texts exceed the cache's 100 slots. They contain no callouts, so these
            // matches do not enter this routine again.
            String p = u"n" + FormatInteger(i);
            Value args[] = {Value(p), Value(p)};
            Value* ptrs[] = {&args[0], &args[1]};
            ResultToken inner;
            FnRegExMatch(inner, ptrs, 2, 0);
            EXPECT_EQ(inner.value.integer(), 1);
        }
    }
    int answer = 0;
    if (!g_log.answers.empty()) {
        answer = g_log.answers.front();
        g_log.answers.erase(g_log.answers.begin());
    }
    result.SetInt(answer);
}

TEST_F(RegexFunctions, CalloutsCallTheScriptFunction) {
    g_log = CalloutLog();
    g_calloutGlobal = test::Fn(u"cb", CalloutRoutine);
    EXPECT_EQ(Pos(u"xxab", u"(a)(?C9)b"), 3);
    ASSERT_EQ(g_log.numbers.size(), 1u);
    EXPECT_EQ(g_log.numbers[0], 9);
    EXPECT_EQ(g_log.positions[0], 3);
    EXPECT_EQ(g_log.matchPos[0], 3);
    // At the callout the match has taken just the `a` at 3, so its length is 1; the finished match
    // would be 2 long.
    EXPECT_EQ(g_log.matchLen[0], 1);  // the match so far
    EXPECT_EQ(g_log.group1, u"a");
    EXPECT_EQ(g_log.haystack, u"xxab");
    EXPECT_EQ(g_log.pattern, u"(a)(?C9)b");

    // A positive answer fails this path; a negative one ends matching with that code.
    g_log = CalloutLog();
    // The attempt at position 1 is refused by the answer 1. The list is then empty, so the attempt
    // at 2 gets 0 and succeeds.
    g_log.answers = {1};
    EXPECT_EQ(Pos(u"aa", u"(?C1)a"), 2);
    g_log = CalloutLog();
    g_log.answers = {-1};
    EXPECT_EQ(Pos(u"aa", u"(?C1)a"), 0);  // -1 is "no match"
    g_log = CalloutLog();
    g_log.answers = {-7};
    ExpectError({Value(u"aa"), Value(u"(?C1)a")}, u"PCRE execution error.", u"-7");
}

TEST_F(RegexFunctions, CalloutErrorsAbortTheMatchOnce) {
    g_log = CalloutLog();
    g_log.fail = true;
    g_calloutGlobal = test::Fn(u"cb", CalloutRoutine);
    // The callout's own error must remain the pending one, not be replaced by "PCRE execution
    // error.". A full pass over "ab" with `C)` would make at least three callouts.
    ExpectError({Value(u"ab"), Value(u"C)ab")}, u"from the callout", u"");
    EXPECT_EQ(g_log.numbers.size(), 1u);  // aborted at the first callout
    ExpectError({Value(u"ab"), Value(u"(?C1)b"), Value(u"x")}, u"from the callout", u"", FnRegExReplace);

    g_calloutGlobal = Value(u"cb");  // a function name is not a function object
    // Non-empty text raises an error instead of being looked up as a function, whereas an empty
    // string or a missing global lets the match run without callouts.
    ExpectError({Value(u"ab"), Value(u"C)ab")}, u"Invalid pcre_callout", u"");
    g_calloutGlobal = Value(u"");  // empty: no callout
    EXPECT_EQ(Pos(u"ab", u"C)b"), 2);
    g_calloutGlobal = Value::Omitted();  // no such global
    EXPECT_EQ(Pos(u"ab", u"C)b"), 2);
}

TEST_F(RegexFunctions, CalloutRunningOtherRegexesKeepsItsPattern) {
    g_log = CalloutLog();
    g_log.nested = true;
    g_calloutGlobal = test::Fn(u"cb", CalloutRoutine);
    // The callout fires after "key", and the outer pattern leaves the cache while its match is
    // suspended there. The match must then go on to `=` and "val", and the match object must still
    // be able to give group 2.
    Call(FnRegExMatch, {Value(u"--key=val"), Value(u"(\\w+)(?C2)=(\\w+)"), Out()});
    Value m = out_.value;
    ASSERT_TRUE(m.IsObject());
    EXPECT_EQ(test::GetM(m, nullptr, {Value(2)}).value.text(), u"val");
    EXPECT_GE(g_log.numbers.size(), 1u);
}

}  // namespace
}  // namespace tdw
