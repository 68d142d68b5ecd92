#include "windows/title_match.h"
#include <windows.h>
#include "lib/regex.h"
#include "platform/fs_wide.h"
#include "windows/window_attributes.h"

namespace tdw::windows {

ExecResult TextMatchesByMode(StringView text, StringView criterion, int mode, bool& match) {
    switch (mode) {
        case kMatchStart: match = text.starts_with(criterion); return ExecResult::Ok;
        case kMatchExact: match = text == criterion; return ExecResult::Ok;
        case kMatchRegEx: return RegExFind(text, criterion, match);
        default: match = text.find(criterion) != StringView::npos; return ExecResult::Ok;
    }
}

ExecResult TextContains(StringView text, StringView criterion, int mode, bool& match) {
    if (mode == kMatchRegEx) return RegExFind(text, criterion, match);
    match = text.find(criterion) != StringView::npos;
    return ExecResult::Ok;
}

ExecResult ClassMatches(StringView cls, StringView criterion, int mode, bool& match) {
    if (mode == kMatchRegEx) return RegExFind(cls, criterion, match);
    match = cls == criterion;
    return ExecResult::Ok;
}

bool EqualsIgnoringCase(StringView a, StringView b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CompareStringOrdinal(platform::Wide(a.data()), int(a.size()), platform::Wide(b.data()), int(b.size()),
                                TRUE) == CSTR_EQUAL;
}

ExecResult ExeMatches(StringView path, StringView criterion, int mode, bool& match) {
    if (mode == kMatchRegEx) return RegExFind(path, criterion, match);
    StringView compared = criterion.find(u'\\') != StringView::npos ? path : FileNameOf(path);
    match = EqualsIgnoringCase(compared, criterion);
    return ExecResult::Ok;
}

}  // namespace tdw::windows
