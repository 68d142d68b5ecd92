// A pattern that fails to compile gives back all the memory the engine took for it, also
// with more than 20 group names (the engine's own compiler kept that list's block).
#include <gtest/gtest.h>
#include <malloc.h>

#include "lib/regex_pattern.h"

using namespace tdw;
using namespace tdw::regex;

namespace {

String ManyNamedGroups(int count, bool duplicateNames) {
    String p = duplicateNames ? u"J)" : u"";
    for (int i = 0; i < count; ++i) {
        p += u"(?<";
        p += duplicateNames ? u"x" : u"n" + String(1, char16_t(u'a' + i % 26)) + String(1, char16_t(u'a' + i / 26));
        p += u">a)|";
    }
    return p;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

TEST(RegexCompileMemory, FailedCompilesDoNotAccumulate) {
    struct Case {
        String pattern;
        bool compiles;
    } cases[] = {
        {ManyNamedGroups(25, false) + u"(", false},
        {ManyNamedGroups(25, true) + u"(", false},
        {ManyNamedGroups(60, false) + u"[", false},
        {ManyNamedGroups(25, false), true},
    };
    for (const Case& c : cases) {
        CompileError error;
        {
            PatternRef warm = CompiledPattern::Compile(c.pattern, error);  // first-use allocations
            ASSERT_EQ(bool(warm), c.compiles) << error.message;
        }
        const size_t before = HeapInUse();
        for (int i = 0; i < 2000; ++i) {
            PatternRef p = CompiledPattern::Compile(c.pattern, error);
            EXPECT_EQ(bool(p), c.compiles);
        }
        // The engine's list block is 640 bytes or more: 2000 leaks would be over 1 MB.
        EXPECT_LT(HeapInUse(), before + 64 * 1024) << "pattern of " << c.pattern.size() << " characters";
    }
}

}  // namespace
