#include <windows.h>
#include <string>
#include "objects/map.h"

namespace tdw {

int LocaleCompareNoCase(StringView a, StringView b) {
    std::wstring x(a.begin(), a.end()), y(b.begin(), b.end());
    int c = lstrcmpiW(x.c_str(), y.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

String LocaleFoldCase(StringView text) {
    std::wstring w(text.begin(), text.end());
    if (!w.empty()) CharLowerBuffW(&w[0], DWORD(w.size()));
    return String(w.begin(), w.end());
}

}  // namespace tdw
