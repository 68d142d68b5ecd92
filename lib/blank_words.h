// Splitting an option text into the words between its blanks (spaces and tabs).
#pragma once
#include "exec/text.h"

namespace tdw::lib {

// Calls fn(word) for every non-empty word separated by spaces or tabs; stops early (and
// returns false) when fn returns false.
template <typename Fn>
bool ForEachBlankWord(StringView text, Fn&& fn) {
    size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
        if (i >= n) break;
        size_t start = i;
        while (i < n && text[i] != u' ' && text[i] != u'\t') ++i;
        if (!fn(text.substr(start, i - start))) return false;
    }
    return true;
}

}  // namespace tdw::lib
