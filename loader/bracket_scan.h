// Scans shared by the loader: bracket balance across joined lines, and the search for a
// stop character at nesting depth zero.
#pragma once
#include <cstddef>
#include <vector>
#include "exec/text.h"

namespace tdw {

struct BracketBalance {
    int depth = 0;
    char16_t expected[100] = {};  // closers of the first 100 levels
    char16_t openQuote = 0;       // a string left open (continues on the next joined text)
    enum Error { kNone, kMismatch, kUnexpected } error = kNone;
    char16_t want = 0, found = 0;

    char16_t InnermostCloser() const { return depth > 0 && depth <= 100 ? expected[depth - 1] : u')'; }
};

// Continues the scan over more text. Stops at the first mismatch (recorded in `error`).
void ScanBrackets(StringView text, BracketBalance& b);

// From `start`, the first `stop` at depth zero, skipping strings, bracketed groups and the
// "?" ... ":" of a ternary (":=" never counts as ":"). With stop == 0 the scan ends at the
// first top-level ",", ")", "]", "}" or unmatched ":". An unmatched closer also ends the scan.
// `literal` (optional) marks characters that came from escape sequences: they never delimit.
// Returns the position, or text.size().
size_t FindMatchingCloser(StringView text, size_t start, char16_t stop, const std::vector<bool>* literal = nullptr);

}  // namespace tdw
