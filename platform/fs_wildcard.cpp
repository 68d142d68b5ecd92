// Wildcard matching of file names, with the conventions of the Windows file system.
#include "platform/fs_find.h"

namespace tdw::platform {

namespace {
char16_t Fold(char16_t c) { return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c; }

bool Match(StringView p, StringView n) {
    // Iterative matching with one backtrack point for the latest '*'.
    size_t pi = 0, ni = 0, star = StringView::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == u'?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ni;
        } else if (star != StringView::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}
}  // namespace

bool HasWildcards(StringView pattern) { return pattern.find_first_of(u"*?") != StringView::npos; }

bool WildcardMatch(StringView pattern, StringView name) {
    if (pattern == u"*" || pattern == u"*.*") return true;
    // A pattern ending in "." asks for names without an extension: "*." matches "README".
    if (pattern.size() >= 2 && pattern.back() == u'.' && HasWildcards(pattern)) {
        if (name.find(u'.') != StringView::npos) return Match(pattern, name);
        return Match(pattern.substr(0, pattern.size() - 1), name);
    }
    return Match(pattern, name);
}

}  // namespace tdw::platform
