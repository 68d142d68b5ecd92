// Without the system's locale tables the native build folds ASCII letters only.
#include "objects/map.h"
#include "objects/value_util.h"

namespace tdw {

int LocaleCompareNoCase(StringView a, StringView b) { return CompareNamesFolded(a, b); }

String LocaleFoldCase(StringView text) {
    String s(text);
    for (auto& c : s) c = FoldAscii(c);
    return s;
}

}  // namespace tdw
