// The ring of compiled patterns: hits, the 100-slot reuse order, compile errors leaving
// the ring alone, and patterns staying alive while a match or callout still uses them.
#include <gtest/gtest.h>
#include <pcre.h>

#include <string>
#include <thread>
#include <vector>

#include "lib/regex_cache.h"
#include "lib/regex_exec.h"

using namespace tdw;
using namespace tdw::regex;

namespace {

String Numbered(int n) {
    String s = u"p";
    for (char c : std::to_string(n)) s.push_back(char16_t(c));
    return s;
}

TEST(RegexCache, HitsDoNotCompile) {
    PatternCache cache;
    CompileError err;
    PatternRef a = cache.Fetch(u"i)abc", err);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.Fetch(u"i)abc", err), a);
    EXPECT_NE(cache.Fetch(u"I)abc", err), a);  // whole text, case-sensitive
    EXPECT_EQ(cache.Fetch(u"i)abc", err), a);
    EXPECT_EQ(cache.compileCount(), 2u);
}

TEST(RegexCache, RingOverwritesTheOldestAfter100) {
    PatternCache cache;
    CompileError err;
    PatternRef first = cache.Fetch(u"first", err);
    for (int i = 0; i < 99; ++i) ASSERT_TRUE(cache.Fetch(Numbered(i), err));
    uint64_t before = cache.compileCount();
    EXPECT_EQ(cache.Fetch(u"first", err), first);  // 100 entries: still there
    for (int i = 0; i < 99; i += 7) EXPECT_TRUE(cache.Fetch(Numbered(i), err));
    EXPECT_EQ(cache.compileCount(), before);
    ASSERT_TRUE(cache.Fetch(u"one more", err));     // takes slot 0, where "first" was
    PatternRef again = cache.Fetch(u"first", err);
    EXPECT_EQ(cache.compileCount(), before + 2);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->text(), u"first");
    // "p0" sat in slot 1, which the recompiled "first" took.
    before = cache.compileCount();
    cache.Fetch(Numbered(0), err);
    EXPECT_EQ(cache.compileCount(), before + 1);
    cache.Fetch(Numbered(98), err);
    EXPECT_EQ(cache.compileCount(), before + 1);
}

TEST(RegexCache, CompileErrorLeavesTheRingAlone) {
    PatternCache cache;
    CompileError err;
    PatternRef a = cache.Fetch(u"a", err);
    EXPECT_FALSE(cache.Fetch(u"(", err));
    EXPECT_EQ(err.code, 14);
    EXPECT_FALSE(cache.Fetch(u"(", err));  // not cached: compiled (and refused) again
    EXPECT_EQ(cache.compileCount(), 3u);
    EXPECT_EQ(cache.Fetch(u"a", err), a);
}

struct EvictingHandler : CalloutHandler {
    PatternCache* cache;
    int calls = 0;
    int OnCallout(const CalloutEvent& e) override {
        // While the outer match is suspended here, push every entry out of the ring and run
        // matches on the new patterns: the outer pattern must survive.
        CompileError err;
        for (int i = 0; i < 150; ++i) {
            PatternRef p = cache->Fetch(Numbered(calls * 1000 + i), err);
            std::vector<int> ov(3);
            Exec(*p, u"xp1", 0, 0, ov.data(), 3, nullptr, nullptr);
        }
        ++calls;
        // Read through the event's pattern (a use after free would show under ASan).
        EXPECT_EQ(e.pattern.text(), u"(a+)(?C1)(b)");
        EXPECT_EQ(e.pattern.groupCount(), 2);
        return 0;
    }
};

TEST(RegexCache, PatternInUseSurvivesEviction) {
    PatternCache cache;
    CompileError err;
    StringView text = u"(a+)(?C1)(b)";
    EvictingHandler h;
    h.cache = &cache;
    int rc;
    std::vector<int> ov(9);
    {
        PatternRef p = cache.Fetch(text, err);
        rc = Exec(*p, u"xaab", 0, 0, ov.data(), 9, &h, nullptr);
    }
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(ov[2], 1);
    EXPECT_EQ(ov[4], 3);
    EXPECT_GE(h.calls, 1);
    EXPECT_EQ(h.calls * 150 + 1, int(cache.compileCount()));
}

TEST(RegexCache, ConcurrentFetches) {
    PatternCache cache;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            CompileError err;
            for (int i = 0; i < 2000; ++i) {
                PatternRef p = cache.Fetch(Numbered((i * 7 + t) % 150), err);
                ASSERT_TRUE(p);
                std::vector<int> ov(3);
                EXPECT_EQ(Exec(*p, p->text(), 0, 0, ov.data(), 3, nullptr, nullptr), 1);
            }
        });
    for (auto& th : threads) th.join();
}

}  // namespace
