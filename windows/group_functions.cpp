// GroupAdd, GroupActivate, GroupDeactivate and GroupClose.
#include <algorithm>
#include "app/message_pump.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/window_activate.h"
#include "windows/window_attributes.h"
#include "windows/window_close.h"
#include "windows/window_functions.h"
#include "windows/window_groups.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
// The first member the window matches, or -1.
ExecResult MemberIndexOf(const WindowGroup& g, HWND w, int& index) {
    index = -1;
    if (!w) return ExecResult::Ok;
    MatchSettings s = CurrentMatchSettings();
    for (size_t i = 0; i < g.members.size(); ++i) {
        bool match = false;
        if (WindowMatches(w, ParamsOf(g.members[i]), s, match) != ExecResult::Ok) return ExecResult::Fail;
        if (match) return index = int(i), ExecResult::Ok;
    }
    return ExecResult::Ok;
}

// The group named by parameter 1 and the "R" flag of parameter 2 (empty or "R").
bool GroupAndMode(ResultToken& result, Value** p, int count, WindowGroup*& group, bool& recent, bool allowAll,
                  bool& all) {
    String name, mode;
    if (!StrArg(result, p, count, 0, name) || !StrArg(result, p, count, 1, mode)) return false;
    recent = NamesEqual(mode, u"R");
    all = allowAll && NamesEqual(mode, u"A");
    if (!mode.empty() && !recent && !all) {
        lib::RaiseParamError(result, 2, Resolve(*p[1]));
        return false;
    }
    group = FindGroup(name);
    return true;
}

// Activation in circular member order from `start`, skipping visited windows.
ExecResult ActivateNextMember(WindowGroup& g, size_t start, bool findLast, HWND& activated) {
    activated = nullptr;
    std::vector<HWND>& visited = VisitedListFor(g);
    SearchRequest req;
    req.settings = CurrentMatchSettings();
    req.findLast = findLast;
    req.skip = &visited;
    size_t n = g.members.size();
    for (size_t k = 0; k < n; ++k) {
        HWND found;
        if (WinExist(ParamsOf(g.members[(start + k) % n]), req, found) != ExecResult::Ok) return ExecResult::Fail;
        if (found) {
            ActivateWindow(found);
            AddVisited(found);
            activated = found;
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

ExecResult GroupActivateImpl(WindowGroup& g, bool recent, HWND& activated) {
    activated = nullptr;
    if (g.members.empty()) return ExecResult::Ok;
    g.lastCommandWasActivate = true;
    std::vector<HWND>& visited = VisitedListFor(g);
    HWND fg = GetForegroundWindow();
    int current;
    if (MemberIndexOf(g, fg, current) != ExecResult::Ok) return ExecResult::Fail;
    size_t start = 0;
    if (current >= 0) {
        AddVisited(fg);
        start = size_t(current);
    } else {
        visited.clear();
    }
    bool findLast = !(recent && current < 0);
    if (ActivateNextMember(g, start, findLast, activated) != ExecResult::Ok) return ExecResult::Fail;
    if (activated) return ExecResult::Ok;
    // Every member has had its turn: start over from the window in front.
    visited.clear();
    if (fg) AddVisited(fg);
    return ActivateNextMember(g, start, findLast, activated);
}

HWND TopOwner(HWND w) {
    for (HWND owner; w && (owner = GetWindow(w, GW_OWNER));) w = owner;
    return w;
}

struct DeactivateScan {
    WindowGroup* group;
    const std::vector<HWND>* visited;
    bool wantFirst;
    HWND chosen = nullptr;
    ExecResult outcome = ExecResult::Ok;
};

bool Eligible(HWND w) {
    if (!IsWindowVisible(w)) return false;
    if (!IsWindowEnabled(w) && GetLastActivePopup(w) == w) return false;
    LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
    if (ex & (WS_EX_NOACTIVATE | WS_EX_TOPMOST)) return false;
    if ((ex & WS_EX_TOOLWINDOW) && !(ex & WS_EX_APPWINDOW)) return false;
    if (GetWindow(w, GW_OWNER)) return false;
    if (IsCloaked(w)) return false;
    if (w == GetShellWindow()) return false;
    return true;
}

BOOL CALLBACK ScanForDeactivate(HWND w, LPARAM param) {
    auto& scan = *reinterpret_cast<DeactivateScan*>(param);
    if (!Eligible(w)) return TRUE;
    int index;
    scan.outcome = MemberIndexOf(*scan.group, w, index);
    if (scan.outcome != ExecResult::Ok) return FALSE;
    if (index >= 0) return TRUE;
    if (std::find(scan.visited->begin(), scan.visited->end(), w) != scan.visited->end()) return TRUE;
    scan.chosen = w;
    return !scan.wantFirst;
}

ExecResult GroupDeactivateImpl(WindowGroup& g, bool recent) {
    g.lastCommandWasActivate = false;
    std::vector<HWND>& visited = VisitedListFor(g);
    HWND owner = TopOwner(GetForegroundWindow());
    int index;
    if (MemberIndexOf(g, owner, index) != ExecResult::Ok) return ExecResult::Fail;
    if (index >= 0) visited.clear();
    for (int pass = 0; pass < 2; ++pass) {
        DeactivateScan scan{&g, &visited, recent && visited.empty()};
        EnumWindows(ScanForDeactivate, LPARAM(&scan));
        if (scan.outcome != ExecResult::Ok) return ExecResult::Fail;
        if (scan.chosen) {
            ActivateWindow(GetLastActivePopup(scan.chosen));
            AddVisited(scan.chosen);
            return ExecResult::Ok;
        }
        if (visited.size() > 1) {
            HWND fg = GetForegroundWindow();
            visited.clear();
            if (fg) AddVisited(fg);
            continue;
        }
        break;
    }
    if (visited.empty())
        if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) ActivateWindow(taskbar);
    return ExecResult::Ok;
}
}  // namespace

void FnGroupAdd(ResultToken& result, Value** p, int count, int) {
    String name;
    if (!StrArg(result, p, count, 0, name)) return;
    if (name.empty()) return lib::RaiseParamError(result, 1, Resolve(*p[0]));
    WindowParams wp;
    if (ReadWindowParams(p, count, 1, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    GroupMember member{wp.title, wp.text, wp.excludeTitle, wp.excludeText};
    // A handle is kept as its tdw_id criterion.
    if (wp.isHandle) member.title = u"tdw_id " + FormatInteger(int64_t(uintptr_t(wp.handle)));
    AddMember(GroupNamed(name), std::move(member));
}

void FnGroupActivate(ResultToken& result, Value** p, int count, int) {
    WindowGroup* g;
    bool recent, all;
    if (!GroupAndMode(result, p, count, g, recent, false, all)) return;
    HWND activated = nullptr;
    if (g && GroupActivateImpl(*g, recent, activated) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    if (activated) ApplyWinDelay();
    result.SetInt(int64_t(uintptr_t(activated)));
}

void FnGroupDeactivate(ResultToken& result, Value** p, int count, int) {
    WindowGroup* g;
    bool recent, all;
    if (!GroupAndMode(result, p, count, g, recent, false, all)) return;
    if (g && GroupDeactivateImpl(*g, recent) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    ApplyWinDelay();
}

void FnGroupClose(ResultToken& result, Value** p, int count, int) {
    WindowGroup* g;
    bool recent, all;
    if (!GroupAndMode(result, p, count, g, recent, true, all)) return;
    if (!g || g->members.empty()) return;
    if (all) {
        std::vector<HWND> windows;
        SearchRequest req;
        req.settings = CurrentMatchSettings();
        for (const GroupMember& member : g->members) {
            std::vector<HWND> found;
            req.collect = &found;
            HWND ignored;
            if (WinExist(ParamsOf(member), req, ignored) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
            for (HWND h : found)
                if (std::find(windows.begin(), windows.end(), h) == windows.end()) windows.push_back(h);
        }
        for (HWND w : windows) CloseWindow(false, w, 0);
        if (!windows.empty()) ApplyWinDelay();
        return;
    }
    HWND fg = GetForegroundWindow();
    int index;
    if (MemberIndexOf(*g, fg, index) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    bool inGroup = index >= 0;
    if (fg && inGroup == g->lastCommandWasActivate) CloseWindow(false, fg, 500);
    HWND ignored;
    ExecResult again = g->lastCommandWasActivate ? GroupActivateImpl(*g, recent, ignored)
                                                 : GroupDeactivateImpl(*g, recent);
    if (again != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    ApplyWinDelay();
}

}  // namespace tdw::windows
