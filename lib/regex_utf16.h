// UTF-16 checks done once per call, so that the engine can skip its own check on every
// match attempt of a loop.
#pragma once
#include <cstddef>
#include "exec/text.h"

namespace tdw::regex {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Offset of the first surrogate that is not part of a pair, or npos when the text is
// well-formed UTF-16.
inline size_t FindLoneSurrogate(StringView text) {
    const char16_t* p = text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t c = p[i];
        if ((c & 0xF800) != 0xD800) continue;  // fast path: not a surrogate
        if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(p[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
    return StringView::npos;
}

// True when `offset` falls between the two halves of a surrogate pair.
inline bool SplitsSurrogatePair(StringView text, size_t offset) {
    return offset > 0 && offset < text.size() && IsLowSurrogate(text[offset]) && IsHighSurrogate(text[offset - 1]);
}

// Length in code units of the character starting at `offset` (1 or 2).
inline size_t CharLengthAt(StringView text, size_t offset) {
    return (IsHighSurrogate(text[offset]) && offset + 1 < text.size() && IsLowSurrogate(text[offset + 1])) ? 2 : 1;
}

}  // namespace tdw::regex
