// MenuSelect(WinTitle, WinText, Menu, SubMenu1 … SubMenu6, ExcludeTitle, ExcludeText):
// chooses an item of a window's menu bar (or, with "0&" first, of its system menu) by
// posting the command the item would send.
#include <vector>
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "platform/fs_wide.h"
#include "windows/window_functions.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
// The caption as a menu shows it: no '&' marks and nothing from the tab (accelerator) on.
String PlainCaption(HMENU menu, int index) {
    wchar_t buf[1024];
    int n = GetMenuStringW(menu, UINT(index), buf, int(std::size(buf)), MF_BYPOSITION);
    String plain;
    for (int i = 0; i < n && buf[i] != L'\t'; ++i)
        if (buf[i] != L'&') plain += char16_t(buf[i]);
    return plain;
}

// "N&" is the Nth item; other text names an item (exact first, then a caption that starts
// with it), compared with ASCII letters folded and '&' ignored.
int FindItem(HMENU menu, StringView wanted) {
    int count = GetMenuItemCount(menu);
    if (wanted.size() >= 2 && wanted.back() == u'&' &&
        ClassifyNumber(wanted.substr(0, wanted.size() - 1), false, false, false) == TokenKind::Integer) {
        int64_t n = TextToInteger(wanted.substr(0, wanted.size() - 1));
        return n >= 1 && n <= count ? int(n - 1) : -1;
    }
    String plainWanted;
    for (char16_t c : wanted)
        if (c != u'&') plainWanted += c;
    int prefixMatch = -1;
    for (int i = 0; i < count; ++i) {
        String caption = PlainCaption(menu, i);
        if (NamesEqual(caption, plainWanted)) return i;
        if (prefixMatch < 0 && caption.size() > plainWanted.size() &&
            NamesEqual(StringView(caption).substr(0, plainWanted.size()), plainWanted))
            prefixMatch = i;
    }
    return prefixMatch;
}

void RaiseMenuError(ResultToken& result, StringView message, StringView extra = {}) {
    lib::RaiseError(result, ErrorClass::TargetError, message, extra);
}
}  // namespace

void FnMenuSelect(ResultToken& result, Value** p, int count, int) {
    WindowParams wp;
    if (ReadWindowParams(p, count, 0, 1, 9, 10, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    std::vector<String> path;
    for (int i = 2; i <= 8 && !lib::ArgOmitted(p, count, i); ++i) {
        String level = ValueText(Resolve(*p[i]));
        if (level.empty()) break;
        path.push_back(std::move(level));
    }
    HWND w;
    if (!FindTargetWindow(result, wp, w)) return;
    bool system = !path.empty() && path.front() == u"0&";
    if (system) path.erase(path.begin());
    HMENU menu = system ? GetSystemMenu(w, FALSE) : GetMenu(w);
    if (!menu || !IsMenu(menu)) return RaiseMenuError(result, u"Menu not found.");
    if (path.empty()) return lib::RaiseParamError(result, 3, lib::ArgOmitted(p, count, 2) ? Value() : Resolve(*p[2]));
    for (size_t level = 0; level < path.size(); ++level) {
        int index = FindItem(menu, path[level]);
        if (index < 0) return RaiseMenuError(result, u"Menu item not found.", path[level]);
        if (level + 1 < path.size()) {
            menu = GetSubMenu(menu, index);
            if (!menu) return RaiseMenuError(result, u"Menu item not found.", path[level + 1]);
            continue;
        }
        UINT id = GetMenuItemID(menu, index);
        if (id == UINT(-1)) return RaiseMenuError(result, u"Menu item not found.", path[level]);
        PostMessageW(w, system ? WM_SYSCOMMAND : WM_COMMAND, system ? WPARAM(id) : WPARAM(id & 0xFFFF), 0);
    }
    ApplyWinDelay();
}

}  // namespace tdw::windows
