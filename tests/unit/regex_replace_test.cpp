// RegExReplace's engine: replacement references, case conversion, limits, the starting
// offset and empty matches (which must always move forward, by whole characters).
#include <gtest/gtest.h>
#include <pcre.h>

#include "lib/regex_case.h"
#include "lib/regex_replace.h"

using namespace tdw;
using namespace tdw::regex;

namespace {

struct Replaced {
    int rc;
    String text;
    int64_t count;
};

Replaced Replace(StringView subject, StringView pattern, StringView replacement, int64_t limit = -1,
                 int start = 0) {
    CompileError err;
    PatternRef p = CompiledPattern::Compile(pattern, err);
    EXPECT_TRUE(p) << err.message;
    Replaced r{};
    r.rc = ReplaceMatches(*p, subject, replacement, start, limit, nullptr, r.text, r.count);
    if (r.rc == 0 && r.count == 0) r.text = String(subject);
    return r;
}

struct ReplaceCase {
    const char16_t* subject;
    const char16_t* pattern;
    const char16_t* replacement;
    const char16_t* expected;
    int64_t count;
};

const ReplaceCase kReferences[] = {
    {u"abc", u"b", u"[$0]", u"a[b]c", 1},
    {u"abc", u"(b)", u"$$1", u"a$1c", 1},                // "$$" is one literal dollar sign
    {u"abc", u"(b)", u"$U1", u"aBc", 1},
    {u"aBc", u"(B)", u"$L{1}", u"abc", 1},
    {u"x hello wORLD", u"(?<w>h.*)", u"$T{w}", u"x Hello World", 1},
    {u"abc", u"(?<w>b)", u"${W}", u"abc", 1},            // names compare without ASCII case
    {u"abc", u"(b)", u"${name}", u"a${name}c", 1},       // not a group: taken literally
    {u"abc", u"(b)", u"[$9]", u"a[]c", 1},               // no such group: nothing
    {u"abc", u"(b)", u"[${12}]", u"a[]c", 1},
    {u"abc", u"(b)", u"$10", u"ab0c", 1},                // one digit only
    {u"abc", u"(b)", u"${1}0", u"ab0c", 1},
    {u"abc", u"b", u"$x$", u"a$x$c", 1},
    {u"abc", u"(b)", u"$Ux", u"a$Uxc", 1},               // case letter without a reference
    {u"abc", u"(b)", u"$U$1", u"a$Ubc", 1},
    {u"b", u"(a)?b", u"[$1]", u"[]", 1},                 // the group did not take part
    {u"abc", u"(b)", u"${}", u"a${}c", 1},
    {u"abc", u"b", u"${123456789012345678901234567890123}", u"a${123456789012345678901234567890123}c", 1},
    {u"abc", u"b", u"${12345678901234567890123456789012}", u"ac", 1},  // 32 characters: a (missing) group
    {u"ab", u"(?<n>a)(?<m>b)", u"${m}${n}", u"ba", 1},
    {u"ab", u"(?<n>a)(?<m>b)", u"$m", u"$m", 1},          // names only in braces
};

TEST(RegexReplace, References) {
    for (const ReplaceCase& c : kReferences) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - kReferences));
        Replaced r = Replace(c.subject, c.pattern, c.replacement);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.count, c.count);
    }
}

const ReplaceCase kEmptyMatches[] = {
    {u"abc", u"x*", u"-", u"-a-b-c-", 4},
    {u"abc", u"", u"-", u"-a-b-c-", 4},
    {u"baaac", u"a*", u"-", u"-b--c-", 4},
    {u"abxd", u"x*", u"-", u"-a-b--d-", 5},
    {u"a\U0001F600b", u"x*", u"-", u"-a-\U0001F600-b-", 4},  // never between the halves of a pair
    {u"\U0001F600\U0001F601", u"", u"|", u"|\U0001F600|\U0001F601|", 3},
    {u"", u"x*", u"-", u"-", 1},
    {u"b", u"x*|b", u"-", u"---", 3},
    {u"ab", u"\\b", u"|", u"|ab|", 2},
    {u"a\nb\n", u"m)^", u">", u">a\n>b\n", 2},
};

TEST(RegexReplace, EmptyMatchesAlwaysAdvance) {
    for (const ReplaceCase& c : kEmptyMatches) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - kEmptyMatches));
        Replaced r = Replace(c.subject, c.pattern, c.replacement);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.count, c.count);
    }
}

TEST(RegexReplace, LimitAndStart) {
    EXPECT_EQ(Replace(u"aaaa", u"a", u"b", 2).text, u"bbaa");
    EXPECT_EQ(Replace(u"aaaa", u"a", u"b", 2).count, 2);
    EXPECT_EQ(Replace(u"aaaa", u"a", u"b", 0).count, 0);
    EXPECT_EQ(Replace(u"aaaa", u"a", u"b", -5).text, u"bbbb");  // any negative limit: all
    EXPECT_EQ(Replace(u"abc", u"x*", u"-", 2).text, u"-a-bc");
    // Text before the start is kept; the start is an offset here.
    EXPECT_EQ(Replace(u"aaaa", u"a", u"b", -1, 2).text, u"aabb");
    EXPECT_EQ(Replace(u"abc", u"x*", u"-", -1, 3).text, u"abc-");
    EXPECT_EQ(Replace(u"abc", u"^", u"-", -1, 1).count, 0);
    Replaced none = Replace(u"abc", u"z", u"-");
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.text, u"abc");
}

TEST(RegexReplace, EngineErrorsComeBack) {
    EXPECT_EQ(Replace(u"abc", u"a", u"-", -1, -1).rc, PCRE_ERROR_BADOFFSET);
    const char16_t lone[] = {u'a', 0xD800, 0};
    EXPECT_EQ(Replace(lone, u"a", u"-").rc, PCRE_ERROR_BADUTF16);
    EXPECT_EQ(Replace(u"a\U0001F600", u"a", u"-", -1, 2).rc, PCRE_ERROR_BADUTF16_OFFSET);
    EXPECT_EQ(Replace(String(40, u'a') + u"b", u"^(a+)+$", u"-").rc, PCRE_ERROR_MATCHLIMIT);
}

TEST(RegexReplace, KeepsSubjectsWithNulCharacters) {
    String subject = String(u"a") + char16_t(0) + u"b";
    Replaced r = Replace(subject, u"b", u"c");
    EXPECT_EQ(r.text, String(u"a") + char16_t(0) + u"c");
}

TEST(RegexCase, Conversions) {
    struct {
        const char16_t* text;
        CaseConversion mode;
        const char16_t* expected;
    } cases[] = {
        {u"abc XYZ", CaseConversion::Upper, u"ABC XYZ"},
        {u"ÀÉÎ Straße ΣΑΣ", CaseConversion::Lower, u"àéî straße σασ"},
        {u"école ÿ", CaseConversion::Upper, u"ÉCOLE Ÿ"},
        {u"\U00010428a", CaseConversion::Upper, u"\U00010428A"},  // pairs are kept as they are
        {u"hello wORLD-again 3rd", CaseConversion::Title, u"Hello World-Again 3Rd"},
        {u"ĳssel ǉ", CaseConversion::Upper, u"ĲSSEL Ǉ"},
        {u"中文 abc", CaseConversion::Title, u"中文 Abc"},
    };
    for (auto& c : cases) {
        String out;
        AppendConverted(out, c.text, c.mode);
        EXPECT_EQ(out, c.expected);
    }
    const char16_t lone[] = {0xD800, u'a', 0};
    String out;
    AppendConverted(out, lone, CaseConversion::Upper);
    EXPECT_EQ(out, (String{char16_t(0xD800), u'A'}));
}

}  // namespace
