/*
 * Finds, cuts and replaces text by offsets in code units. The two directional finders work with
 * zero-based offsets and return kNotFound on failure; InStrPosition turns script positions into
 * those offsets and repeats the search for later occurrences, and ReplaceText builds its output
 * from successive forward matches. Folding is applied unit by unit, so a match has the same length
 * as the needle.
 */
#include "lib/text_search.h"
#include "lib/case_folding.h"

namespace tdw::lib {

namespace {
using Fold = char16_t (*)(char16_t);
char16_t NoFold(char16_t c) { return c; }
Fold FoldFor(CaseSense mode) {
    switch (mode) {
    case CaseSense::On: return NoFold;
    case CaseSense::Locale: return LocaleLower;
    default: return AsciiLower;
    }
}

// The caller guarantees that at + needle.size() does not pass the end of `hay`; there is no bounds
// check here.
bool MatchAt(StringView hay, size_t at, StringView needle, Fold fold) {
    for (size_t k = 0; k < needle.size(); ++k)
        if (fold(hay[at + k]) != fold(needle[k])) return false;
    return true;
}

// The ASCII-folding search (the default mode) with the folding inline: a candidate start
// is any unit equal to the needle's first unit in either ASCII case.
size_t FindForwardAscii(StringView hay, StringView needle, size_t from) {
    if (needle.empty()) return from;
    const char16_t lower = AsciiLower(needle[0]);
    const char16_t upper = AsciiUpper(lower);
    const char16_t* h = hay.data();
    const char16_t* n = needle.data();
    const size_t len = needle.size();
    // Relies on FindForward having checked that the needle fits after `from`; otherwise this
    // subtraction would wrap around.
    const size_t lastStart = hay.size() - len;
    for (size_t at = from; at <= lastStart; ++at) {
        char16_t c = h[at];
        if (c != lower && c != upper) continue;
        // The first unit has already matched in one of its two cases, so comparison starts at the
        // second.
        size_t k = 1;
        while (k < len && AsciiLower(h[at + k]) == AsciiLower(n[k])) ++k;
        if (k == len) return at;
    }
    return kNotFound;
}
}  // namespace

size_t FindForward(StringView hay, StringView needle, size_t from, CaseSense mode) {
    // Written as a subtraction after the range check so that no sum can overflow. An empty needle
    // passes and matches at `from` in every mode.
    if (from > hay.size() || needle.size() > hay.size() - from) return kNotFound;
    if (mode == CaseSense::On) {
        size_t at = hay.find(needle, from);
        return at == StringView::npos ? kNotFound : at;
    }
    Fold fold = FoldFor(mode);
    if (mode != CaseSense::Locale) return FindForwardAscii(hay, needle, from);  // FoldFor gave AsciiLower
    size_t lastStart = hay.size() - needle.size();
    char16_t first = needle.empty() ? 0 : fold(needle[0]);
    for (size_t at = from; at <= lastStart; ++at) {
        if (!needle.empty() && fold(hay[at]) != first) continue;
        if (MatchAt(hay, at, needle, fold)) return at;
    }
    return kNotFound;
}

size_t FindBackward(StringView hay, StringView needle, size_t limit, CaseSense mode) {
    if (limit > hay.size()) limit = hay.size();
    if (needle.size() > limit) return kNotFound;
    Fold fold = FoldFor(mode);
    // The index is unsigned, so it starts one too high and is lowered inside the test. With limit
    // 5 and a needle of 2 units the starts tried are 3, 2, 1 and 0.
    for (size_t at = limit - needle.size() + 1; at-- > 0;)
        if (MatchAt(hay, at, needle, fold)) return at;
    return kNotFound;
}

bool TextEquals(StringView a, StringView b, CaseSense mode) {
    return a.size() == b.size() && MatchAt(a, 0, b, FoldFor(mode));
}

int64_t InStrPosition(StringView hay, StringView needle, CaseSense mode, std::optional<int64_t> start,
                      int64_t occurrence) {
    const int64_t n = int64_t(hay.size());
    int64_t p = start.value_or(1);
    if (p == 0 || occurrence <= 0) return 0;
    if (p > 0) {
        // Position n + 1, just behind the last unit, passes this test but leaves no room for a
        // non-empty needle.
        if (p - 1 > n) return 0;
        size_t from = size_t(p - 1);
        size_t at = kNotFound;
        for (int64_t k = 0; k < occurrence; ++k) {
            at = FindForward(hay, needle, from, mode);
            if (at == kNotFound) return 0;
            from = at + needle.size();  // matches never overlap
        }
        return int64_t(at) + 1;
    }
    // Turns the negative start into the offset where a match must end at the latest. For n = 5, -1
    // gives 5 (the whole text) and -2 gives 4.
    int64_t limit = n + p + 1;
    if (limit < 0) return 0;
    size_t end = size_t(limit);
    size_t at = kNotFound;
    for (int64_t k = 0; k < occurrence; ++k) {
        at = FindBackward(hay, needle, end, mode);
        if (at == kNotFound) return 0;
        // In "aaaa" the second "aa" from the right is therefore found at offset 0, not 1.
        end = at;  // the next match must end before this one starts
    }
    return int64_t(at) + 1;
}

TextSpan SubStrSpan(size_t n, int64_t s, std::optional<int64_t> length) {
    if (s == 0 || (s > 0 && uint64_t(s) > n)) return {0, 0};
    size_t start;
    // Adding 1 before negating avoids overflow for the smallest int64_t. With n = 5, s = -2 gives
    // a distance of 2 and start 3; a distance of n or more starts at 0.
    if (s < 0) start = (uint64_t(-(s + 1)) + 1 >= n) ? 0 : size_t(int64_t(n) + s);
    else start = size_t(s - 1);
    size_t available = n - start;
    if (!length) return {start, available};
    int64_t len = *length;
    if (len == 0) return {start, 0};
    if (len < 0) {
        // A negative length leaves that many units off the end. For "hello" with s = 2 and length
        // -1, 4 units are available and 3 are taken: "ell".
        uint64_t leaveOff = uint64_t(-(len + 1)) + 1;
        return leaveOff >= available ? TextSpan{start, 0} : TextSpan{start, size_t(available - leaveOff)};
    }
    return {start, uint64_t(len) < available ? size_t(len) : available};
}

int64_t ReplaceText(StringView hay, StringView needle, StringView replacement, CaseSense mode, int64_t limit,
                    String& out) {
    if (needle.empty() || limit == 0) return 0;
    size_t at = FindForward(hay, needle, 0, mode);
    if (at == kNotFound) return 0;
    String built;
    built.reserve(hay.size() + (replacement.size() > needle.size() ? replacement.size() - needle.size() : 0));
    int64_t count = 0;
    size_t copied = 0;
    while (at != kNotFound) {
        built.append(hay.substr(copied, at - copied));
        built.append(replacement);
        copied = at + needle.size();
        // The count starts at 0 and only grows, so a negative limit is never reached.
        if (++count == limit) break;
        // The search runs over `hay`, not `built`, so inserted text is not matched again:
        // replacing "aa" by "a" in "aaa" gives "aa" with a count of 1.
        at = FindForward(hay, needle, copied, mode);
    }
    built.append(hay.substr(copied));
    out = std::move(built);
    return count;
}

}  // namespace tdw::lib
