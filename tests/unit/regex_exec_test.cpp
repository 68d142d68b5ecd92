// Compiling and matching patterns: compile error texts, lone surrogates, the match and
// recursion limits, JIT use, marks, group names and callouts.
#include <gtest/gtest.h>
#include <pcre.h>

#include <functional>
#include <thread>
#include <vector>

#include "lib/regex_exec.h"
#include "lib/regex_pattern.h"
#include "lib/regex_replace.h"

using namespace tdw;
using namespace tdw::regex;

namespace {

PatternRef MustCompile(StringView text) {
    CompileError err;
    PatternRef p = CompiledPattern::Compile(text, err);
    EXPECT_TRUE(p) << err.message;
    return p;
}

struct Match {
    int rc;
    std::vector<int> ov;
    const char16_t* mark = nullptr;
};

Match RunOnce(const CompiledPattern& p, StringView subject, int start = 0, CalloutHandler* h = nullptr) {
    Match m;
    // The engine keeps start/end pairs in the first two thirds of the vector and uses the last
    // third as workspace. With 2 groups that is 9 ints: pairs in 0 to 5, workspace in 6 to 8.
    m.ov.resize(size_t(p.groupCount() + 1) * 3);
    m.rc = Exec(p, subject, start, 0, m.ov.data(), int(m.ov.size()), h, &m.mark);
    return m;
}

TEST(RegexCompile, ErrorTexts) {
    // Option letters are case-sensitive: `i)` is taken off before compiling, but `I)` is not an
    // option prefix, so "I)a" reaches the engine whole and its `)` at index 1 is unmatched.
    struct {
        const char16_t* pattern;
        const char16_t* message;
    } cases[] = {
        {u"(", u"Compile error 14 at offset 1: missing )"},
        {u"i)(", u"Compile error 14 at offset 1: missing )"},  // offset within the pattern proper
        {u"?", u"Compile error 9 at offset 0: nothing to repeat"},
        {u"I)a", u"Compile error 22 at offset 1: unmatched parentheses"},
        {u"[a", u"Compile error 6 at offset 2: missing terminating ] for character class"},
        {u"a(", u"Compile error 14 at offset 2: missing )"},
    };
    for (auto& c : cases) {
        CompileError err;
        EXPECT_FALSE(CompiledPattern::Compile(c.pattern, err));
        EXPECT_EQ(FormatCompileError(err), c.message);
    }
}

TEST(RegexCompile, LoneSurrogateInPatternIsACompileError) {
    const char16_t high[] = {u'a', 0xD800, u'b', 0};
    const char16_t low[] = {u'i', u')', 0xDC00, 0};
    for (const char16_t* text : {high, low}) {
        CompileError err;
        EXPECT_FALSE(CompiledPattern::Compile(text, err));
        EXPECT_EQ(err.code, 74);
        // In `high` the lone half is at index 1 and is reported as 2. In `low` the `i)` prefix is
        // gone before offsets are counted, so the half is at 0.
        EXPECT_EQ(err.offset, text == high ? 2 : 0);  // the engine points past the high half
    }
    // A well-formed pair is one character.
    PatternRef p = MustCompile(u"^.$");
    // The result is the highest matched group plus one, so 1 means the whole match alone. If the
    // dot took a single code unit, `$` would fail after the first half.
    EXPECT_EQ(RunOnce(*p, u"\U0001F600").rc, 1);
}

TEST(RegexExec, LoneSurrogateInSubjectIsRefusedBeforeMatching) {
    const char16_t lone[] = {u'a', 0xDC00, u'b', 0};
    EXPECT_EQ(CheckSubject(lone, 0), PCRE_ERROR_BADUTF16);
    const char16_t trailingHigh[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(CheckSubject(trailingHigh, 0), PCRE_ERROR_BADUTF16);
    StringView pair = u"a\U0001F600";
    // The text is three code units long: `a` at 0 and the two halves at 1 and 2. Offset 3 is the
    // end, which is a valid place to start.
    EXPECT_EQ(CheckSubject(pair, 0), 0);
    EXPECT_EQ(CheckSubject(pair, 1), 0);
    EXPECT_EQ(CheckSubject(pair, 2), PCRE_ERROR_BADUTF16_OFFSET);  // between the halves
    EXPECT_EQ(CheckSubject(pair, 3), 0);
}

TEST(RegexExec, BadOffsetIsTheEnginesError) {
    PatternRef p = MustCompile(u"a");
    EXPECT_EQ(RunOnce(*p, u"abc", -1).rc, PCRE_ERROR_BADOFFSET);
    EXPECT_EQ(RunOnce(*p, u"abc", 4).rc, PCRE_ERROR_BADOFFSET);
    // An offset equal to the length is legal and leaves an empty rest, so the outcome is an
    // ordinary miss; 4 and -1 lie outside the subject.
    EXPECT_EQ(RunOnce(*p, u"abc", 3).rc, PCRE_ERROR_NOMATCH);
}

TEST(RegexExec, CatastrophicBacktrackingHitsTheMatchLimit) {
    // The final `b` makes `$` fail, so the engine retries the ways of cutting the run of `a` into
    // groups. For the full run of 40 there are 2^39 of them, far too many to finish.
    String subject = String(40, u'a') + u"b";
    PatternRef jit = MustCompile(u"^(a+)+$");
    PatternRef interpreted = MustCompile(u"C)^(a+)+$");  // callouts: never JIT-compiled
    if (JitAvailable()) {
        EXPECT_TRUE(jit->usesJit());
    }
    EXPECT_FALSE(interpreted->usesJit());
    EXPECT_EQ(RunOnce(*jit, subject).rc, PCRE_ERROR_MATCHLIMIT);
    EXPECT_EQ(RunOnce(*interpreted, subject).rc, PCRE_ERROR_MATCHLIMIT);
}

TEST(RegexExec, DeepRecursionStopsAtTheLimitInsteadOfOverflowingTheStack) {
    // The `C)` option keeps this pattern out of JIT, as in the test above, so the interpreter has
    // to go deeper for each repetition of the group. Which of the two limits is reached first is
    // not fixed, hence the two accepted codes.
    String subject(200000, u'a');
    PatternRef p = MustCompile(u"C)(?:a|b)*c");
    int rc = RunOnce(*p, subject).rc;
    EXPECT_TRUE(rc == PCRE_ERROR_RECURSIONLIMIT || rc == PCRE_ERROR_MATCHLIMIT) << rc;
    // The JIT form needs no C stack: the same depth simply matches.
    PatternRef q = MustCompile(u"(?:a|b)*$");
    if (q->usesJit()) {
        EXPECT_EQ(RunOnce(*q, subject).rc, 1);
    }
}

TEST(RegexExec, UnsetGroupsReadMinusOne) {
    PatternRef p = MustCompile(u"(a)|(b)(c)?");
    Match m = RunOnce(*p, u"b");
    // Group 2 is the highest that took part, so the result is 3 even though group 1 is unset and
    // group 3 exists. Group n has its pair at 2n and 2n+1, so 6 and 7 are group 3, beyond the
    // returned count but still -1.
    ASSERT_EQ(m.rc, 3);
    EXPECT_EQ(m.ov[2], -1);
    EXPECT_EQ(m.ov[4], 0);
    EXPECT_EQ(m.ov[6], -1);
    EXPECT_EQ(m.ov[7], -1);
}

TEST(RegexExec, MarkName) {
    PatternRef p = MustCompile(u"(*MARK:first)x|(*MARK:second)y");
    Match m = RunOnce(*p, u"zy");
    ASSERT_EQ(m.rc, 1);
    ASSERT_TRUE(m.mark);
    EXPECT_EQ(StringView(m.mark), u"second");
    EXPECT_FALSE(RunOnce(*MustCompile(u"y"), u"y").mark);
}

TEST(RegexPattern, GroupNames) {
    PatternRef p = MustCompile(u"J)(?<x>a)|(?<X>b)|(?<y>c)|(d)");
    EXPECT_EQ(p->groupCount(), 4);
    EXPECT_EQ(p->GroupName(1), u"x");
    EXPECT_EQ(p->GroupName(2), u"X");
    EXPECT_EQ(p->GroupName(4), u"");
    EXPECT_EQ(p->GroupName(0), u"");
    // With a null vector there is no match to consult, so the name alone decides the number. An
    // unknown name gives -1, because 0 would mean the whole match.
    EXPECT_EQ(p->GroupNumber(u"Y", nullptr), 3);
    EXPECT_EQ(p->GroupNumber(u"z", nullptr), -1);
    // Names compare without ASCII case, so "x" and "X" are one name here: the first group
    // of that name that took part wins, else the first such group.
    Match m = RunOnce(*p, u"b");
    // Subject "b" leaves group 1 unset and sets group 2, so 2 wins. Subject "c" sets neither,
    // which falls back to group 1.
    EXPECT_EQ(p->GroupNumber(u"x", m.ov.data()), 2);
    m = RunOnce(*p, u"c");
    EXPECT_EQ(p->GroupNumber(u"x", m.ov.data()), 1);
    EXPECT_FALSE(MustCompile(u"(a)")->hasNames());
}

// A handler made of a function, recording each event.
struct FnHandler : CalloutHandler {
    std::function<int(const CalloutEvent&)> fn;
    int calls = 0;
    int OnCallout(const CalloutEvent& e) override {
        ++calls;
        // Without a function the answer is 0, which lets matching continue; the call is counted
        // either way.
        return fn ? fn(e) : 0;
    }
};

TEST(RegexCallout, EventAndResults) {
    PatternRef p = MustCompile(u"(a)(?C7)b");
    FnHandler h;
    h.fn = [&](const CalloutEvent& e) {
        EXPECT_EQ(e.number, 7);
        EXPECT_EQ(e.startMatch, 1);
        EXPECT_EQ(e.currentPosition, 2);
        // `captureTop` is one more than the highest group captured so far, so 2 means group 1 is
        // set. The attempt at `x` fails before it reaches the callout, which is why one call is
        // expected in total.
        EXPECT_EQ(e.captureTop, 2);
        EXPECT_EQ(e.ovector[2], 1);
        EXPECT_EQ(e.subject, u"xab");
        EXPECT_EQ(&e.pattern, p.get());
        return 0;
    };
    EXPECT_EQ(RunOnce(*p, u"xab", 0, &h).rc, 2);
    EXPECT_EQ(h.calls, 1);

    // Positive: this path fails, the match moves on; negative: the match ends with that code.
    PatternRef q = MustCompile(u"(?C1)a");
    FnHandler failFirst;
    // The attempt at offset 0 is refused and the one at offset 1 accepted, so the match starts at
    // 1.
    failFirst.fn = [&](const CalloutEvent& e) { return e.startMatch == 0 ? 1 : 0; };
    Match m = RunOnce(*q, u"aa", 0, &failFirst);
    EXPECT_EQ(m.rc, 1);
    EXPECT_EQ(m.ov[0], 1);
    FnHandler abort;
    abort.fn = [](const CalloutEvent&) { return -42; };
    EXPECT_EQ(RunOnce(*q, u"aa", 0, &abort).rc, -42);
}

TEST(RegexCallout, AutomaticCalloutsAreNumbered255) {
    PatternRef p = MustCompile(u"C)ab");
    FnHandler h;
    h.fn = [](const CalloutEvent& e) {
        EXPECT_EQ(e.number, 255);
        return 0;
    };
    EXPECT_EQ(RunOnce(*p, u"ab", 0, &h).rc, 1);
    // Automatic callouts stand before `a`, before `b` and at the end of the pattern, which makes
    // at least three for one successful pass.
    EXPECT_GE(h.calls, 3);
}

TEST(RegexCallout, IgnoredOffTheScriptThread) {
    PatternRef p = MustCompile(u"(?C1)a");
    FnHandler h;
    // If the handler were called, -5 would end the match and become the result; 1 together with
    // zero calls shows it was skipped.
    h.fn = [](const CalloutEvent&) { return -5; };
    int rc = 0;
    std::thread other([&] { rc = RunOnce(*p, u"a", 0, &h).rc; });
    other.join();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(h.calls, 0);
}

TEST(RegexCallout, NestedMatchesInsideACallout) {
    // The inner match runs JIT code (when available) while the outer one is suspended in
    // its callout; each must keep its own results and limits.
    PatternRef outer = MustCompile(u"(\\w+)(?C1)!");
    PatternRef inner = MustCompile(u"(\\d+)");
    FnHandler h;
    std::vector<int> innerStarts;
    h.fn = [&](const CalloutEvent& e) {
        // Group 1 is "ab12" (0 to 4), cut out through the event's own vector. The inner match
        // finds its digits at offset 2 of that piece, and the outer vector must still read 0 and 4
        // afterwards.
        Match m = RunOnce(*inner, e.subject.substr(size_t(e.ovector[2]), size_t(e.ovector[3] - e.ovector[2])));
        innerStarts.push_back(m.rc > 0 ? m.ov[0] : -1);
        return 0;
    };
    Match m = RunOnce(*outer, u"ab12!", 0, &h);
    ASSERT_EQ(m.rc, 2);
    EXPECT_EQ(m.ov[2], 0);
    EXPECT_EQ(m.ov[3], 4);
    ASSERT_FALSE(innerStarts.empty());
    EXPECT_EQ(innerStarts.front(), 2);
}

}  // namespace
