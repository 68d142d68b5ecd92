// Sort: orders the items of a delimited text.
//
// Options, letters in any case, in any order, blanks allowed between them:
//   C / C1   case-sensitive          C0  ASCII letters fold (the default)
//   CL       locale folding          CLogical  locale folding, digit runs by value
//   D<c>     the delimiter c (default linefeed; a text with CR LF line ends keeps them)
//   N        numeric order           P<n>  compare from character n of each item
//   R        reverse order           Random  shuffle
//   U        drop duplicates (items the order calls equal; the first one stays)
//   Z        a delimiter at the very end ends one more, empty item (otherwise the text
//            keeps its final delimiter and it takes no part in the sort)
//   \        compare only what follows each item's last backslash
// A callback (a, b, offset) decides the order instead: negative when a goes first, offset is
// b's original position minus a's. The sort is stable.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/value.h"
#include "lib/case_sense.h"

namespace tdw::lib {

void FnSort(ResultToken& result, Value** params, int count, int id);

struct SortOptions {
    CaseSense caseSense = CaseSense::Off;
    char16_t delimiter = u'\n';
    bool numeric = false, reverse = false, random = false, unique = false, trailingItem = false, afterBackslash = false;
    int64_t position = 1;
};
// False for an option word it does not know.
bool ParseSortOptions(StringView text, SortOptions& options);
// Sorts without a callback.
String SortText(StringView text, const SortOptions& options);

}  // namespace tdw::lib
