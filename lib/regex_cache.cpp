#include "lib/regex_cache.h"
#include <cstring>

namespace tdw::regex {

uint64_t PatternCache::Hash(StringView text) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char16_t c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool PatternCache::Same(const Slot& slot, StringView text, uint64_t hash) {
    if (!slot.pattern || slot.hash != hash) return false;
    StringView held = slot.pattern->text();
    return held.size() == text.size() && std::memcmp(held.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
}

PatternRef PatternCache::Fetch(StringView text, CompileError& error) {
    std::lock_guard<std::mutex> lock(mutex_);

    // The last pattern used is by far the most likely one: compare it directly.
    if (mostRecentlyUsed_ >= 0) {
        StringView held = slots_[size_t(mostRecentlyUsed_)].pattern->text();
        if (held.size() == text.size() && std::memcmp(held.data(), text.data(), text.size() * sizeof(char16_t)) == 0)
            return slots_[size_t(mostRecentlyUsed_)].pattern;
    }

    uint64_t hash = Hash(text);
    int filled = wrapped_ ? kSlots : lastInserted_ + 1;
    if (mostRecentlyUsed_ >= 0 && filled > 1) {
        // Patterns tend to be reused in the order they were first used: look outwards from
        // the last hit, alternately forwards and backwards, until every entry was seen.
        int forward = mostRecentlyUsed_, backward = mostRecentlyUsed_;
        for (int seen = 1; seen < filled;) {
            forward = forward + 1 == filled ? 0 : forward + 1;
            if (Same(slots_[size_t(forward)], text, hash)) {
                mostRecentlyUsed_ = forward;
                return slots_[size_t(forward)].pattern;
            }
            if (++seen >= filled) break;
            backward = backward == 0 ? filled - 1 : backward - 1;
            if (Same(slots_[size_t(backward)], text, hash)) {
                mostRecentlyUsed_ = backward;
                return slots_[size_t(backward)].pattern;
            }
            ++seen;
        }
    }

    ++compiles_;
    PatternRef compiled = CompiledPattern::Compile(text, error);
    if (!compiled) return nullptr;
    int slot = lastInserted_ + 1 == kSlots ? 0 : lastInserted_ + 1;
    if (slot == kSlots - 1) wrapped_ = true;
    // Replacing the reference frees the old pattern only when no match holds it any more.
    slots_[size_t(slot)] = Slot{compiled, hash};
    lastInserted_ = slot;
    mostRecentlyUsed_ = slot;
    return compiled;
}

void PatternCache::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Slot& s : slots_) s = Slot{};
    mostRecentlyUsed_ = lastInserted_ = -1;
    wrapped_ = false;
}

PatternCache& PatternCache::Shared() {
    static PatternCache* cache = new PatternCache();  // never destroyed: used until exit
    return *cache;
}

}  // namespace tdw::regex
