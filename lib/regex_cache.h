// The ring of recently compiled patterns, shared by every regex call and guarded by one
// lock. Entries are handed out as counted references, so a slot can be reused while a
// match (or a callout inside it) still runs on the pattern it held.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include "exec/text.h"
#include "lib/regex_pattern.h"

namespace tdw::regex {

class PatternCache {
public:
    static constexpr int kSlots = 100;

    // The compiled form of `text` (whole text, option prefix included), compiled and stored
    // on a miss. Null on a compile error (`error` filled; the cache is left unchanged).
    PatternRef Fetch(StringView text, CompileError& error);

    // Number of compiles done so far (misses that compiled successfully or not).
    uint64_t compileCount() const { return compiles_; }
    void Clear();

    // The cache used by RegExMatch, RegExReplace and ~=.
    static PatternCache& Shared();

private:
    struct Slot {
        PatternRef pattern;
        uint64_t hash = 0;
    };
    static uint64_t Hash(StringView text);
    static bool Same(const Slot& slot, StringView text, uint64_t hash);

    std::mutex mutex_;
    std::array<Slot, kSlots> slots_;
    int mostRecentlyUsed_ = -1;
    int lastInserted_ = -1;
    bool wrapped_ = false;  // every slot has been filled once
    uint64_t compiles_ = 0;
};

}  // namespace tdw::regex
