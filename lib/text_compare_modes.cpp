/*
 * Orders two texts and returns a negative, zero or positive number. The simple modes share one
 * loop over code units and differ only in the fold applied to each unit. The logical mode walks
 * both texts with separate indexes, because digit runs of different lengths can have equal values.
 */
#include "lib/text_compare_modes.h"
#include "lib/case_folding.h"

namespace tdw::lib {

namespace {
bool IsDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <typename Fold>
int CompareFolded(StringView a, StringView b, Fold fold) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int d = int(fold(a[i])) - int(fold(b[i]));
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareLogical(StringView a, StringView b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDecimalDigit(a[i]) && IsDecimalDigit(b[j])) {
            // Compare the digit runs by value: skip leading zeros, then the longer run is
            // larger, then the first differing digit decides.
            size_t ia = i, jb = j;
            while (ia < a.size() && a[ia] == u'0') ++ia;
            while (jb < b.size() && b[jb] == u'0') ++jb;
            // After the zeros "file10" has two digits and "file9" one, so "file9" sorts first.
            // "007" and "7" both keep one equal digit and count as the same. No number is built,
            // so a long run cannot overflow.
            size_t ea = ia, eb = jb;
            while (ea < a.size() && IsDecimalDigit(a[ea])) ++ea;
            while (eb < b.size() && IsDecimalDigit(b[eb])) ++eb;
            if (ea - ia != eb - jb) return ea - ia < eb - jb ? -1 : 1;
            for (size_t k = 0; k < ea - ia; ++k)
                if (a[ia + k] != b[jb + k]) return a[ia + k] < b[jb + k] ? -1 : 1;
            i = ea;
            j = eb;
            continue;
        }
        int d = int(LocaleLower(a[i])) - int(LocaleLower(b[j]));
        if (d != 0) return d;
        ++i;
        ++j;
    }
    // All compared so far was equal, so the text with something left is the larger.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}
}  // namespace

int CompareText(StringView a, StringView b, CaseSense mode) {
    switch (mode) {
    case CaseSense::On: return CompareFolded(a, b, [](char16_t c) { return c; });
    case CaseSense::Locale: return CompareFolded(a, b, LocaleLower);
    case CaseSense::Logical: return CompareLogical(a, b);
    default: return CompareFolded(a, b, AsciiLower);
    }
}

}  // namespace tdw::lib
