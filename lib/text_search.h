// Searching, cutting and replacing text by the position rules of the text functions:
// positions are one-based UTF-16 code units, negative positions count from the end.
#pragma once
#include <cstdint>
#include <optional>
#include "exec/text.h"
#include "lib/case_sense.h"

namespace tdw::lib {

inline constexpr size_t kNotFound = static_cast<size_t>(-1);

// Zero-based offset of the first match starting at or after `from`, or kNotFound.
// `mode` is Off, On or Locale.
size_t FindForward(StringView hay, StringView needle, size_t from, CaseSense mode);
// Zero-based offset of the rightmost match that ends at or before `limit`, or kNotFound.
size_t FindBackward(StringView hay, StringView needle, size_t limit, CaseSense mode);
// Whether two texts are equal under the mode.
bool TextEquals(StringView a, StringView b, CaseSense mode);

// One-based position of the occurrence-th match, or 0. `start` omitted searches forward
// from the first character; a negative start searches backward (-1: the whole text).
// The needle must not be empty.
int64_t InStrPosition(StringView hay, StringView needle, CaseSense mode, std::optional<int64_t> start,
                      int64_t occurrence);

struct TextSpan {
    size_t offset;
    size_t length;
};
// The part of a text of length n that a substring request selects.
TextSpan SubStrSpan(size_t n, int64_t start, std::optional<int64_t> length);

// Replaces matches from left to right, each search continuing after the previous
// replacement, at most `limit` times (negative: no limit). Returns the number replaced;
// `out` is written only when at least one match was replaced.
int64_t ReplaceText(StringView hay, StringView needle, StringView replacement, CaseSense mode, int64_t limit,
                    String& out);

}  // namespace tdw::lib
