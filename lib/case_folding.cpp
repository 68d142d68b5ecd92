#include "lib/case_folding.h"
#include <cstdint>

namespace tdw::lib {

namespace {
struct CaseRun {
    uint16_t first, last;
    int32_t delta;
    uint16_t stride;  // 1: every character of the run; 2: every other one, starting at first
};
struct CharRange {
    uint16_t first, last;
};
#include "lib/case_table.inc"

template <size_t N>
bool InRanges(const CharRange (&ranges)[N], char16_t c) {
    size_t lo = 0, hi = N;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (ranges[mid].first <= c) lo = mid + 1;
        else hi = mid;
    }
    return lo > 0 && c <= ranges[lo - 1].last;
}

template <size_t N>
char16_t MapByRuns(const CaseRun (&runs)[N], char16_t c) {
    // The runs are sorted and never interleave: only the last run starting at or before c
    // can contain it.
    size_t lo = 0, hi = N;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (runs[mid].first <= c) lo = mid + 1;
        else hi = mid;
    }
    if (lo == 0) return c;
    const CaseRun& r = runs[lo - 1];
    if (c > r.last || (c - r.first) % r.stride != 0) return c;
    return char16_t(int32_t(c) + r.delta);
}
}  // namespace

char16_t LocaleLower(char16_t c) {
    if (c < 128) return AsciiLower(c);
    return MapByRuns(kLowerRuns, c);
}

char16_t LocaleUpper(char16_t c) {
    if (c < 128) return AsciiUpper(c);
    return MapByRuns(kUpperRuns, c);
}

bool IsLocaleLetter(char16_t c) { return InRanges(kLetterRanges, c); }
bool IsLocaleUpper(char16_t c) { return InRanges(kUpperRanges, c); }
bool IsLocaleLower(char16_t c) { return InRanges(kLowerRanges, c); }
bool IsLocaleDigit(char16_t c) { return InRanges(kDigitRanges, c); }

void ToLowerInPlace(String& s, bool locale) {
    for (auto& c : s) c = locale ? LocaleLower(c) : AsciiLower(c);
}

void ToUpperInPlace(String& s, bool locale) {
    for (auto& c : s) c = locale ? LocaleUpper(c) : AsciiUpper(c);
}

}  // namespace tdw::lib
