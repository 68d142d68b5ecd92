#include "windows/window_search.h"
#include <algorithm>
#include "app/thread_stack.h"
#include "windows/title_match.h"
#include "windows/window_attributes.h"
#include "windows/window_criteria.h"
#include "windows/window_groups.h"

namespace tdw::windows {

namespace {
const HWND kBroadcast = HWND(uintptr_t(0xFFFF));
// Groups may name groups; a cycle among them stops here.
constexpr int kMaxGroupDepth = 8;

struct ChildTextScan {
    StringView text, exclude;
    const MatchSettings* settings;
    bool foundText = false;
    bool excluded = false;
    ExecResult outcome = ExecResult::Ok;
};

BOOL CALLBACK ScanChildText(HWND child, LPARAM param) {
    auto& scan = *reinterpret_cast<ChildTextScan*>(param);
    if (!scan.settings->detectHiddenText && !IsWindowVisible(child)) return TRUE;
    String t = ControlText(child, scan.settings->fast);
    bool hit = false;
    if (!scan.exclude.empty()) {
        scan.outcome = TextContains(t, scan.exclude, scan.settings->mode, hit);
        if (scan.outcome != ExecResult::Ok) return FALSE;
        if (hit) {
            scan.excluded = true;
            return FALSE;
        }
    }
    if (!scan.foundText && !scan.text.empty()) {
        scan.outcome = TextContains(t, scan.text, scan.settings->mode, hit);
        if (scan.outcome != ExecResult::Ok) return FALSE;
        scan.foundText = hit;
    }
    // Once the text is found only an exclusion could still change the answer.
    return !(scan.foundText && scan.exclude.empty());
}

// The criteria of one search, compared with one candidate window at a time.
class Matcher {
public:
    Matcher(const MatchSettings& settings, int depth) : settings_(settings), depth_(depth) {}

    // False when the criteria can never match: tdw_id names no window, tdw_group no group.
    bool Set(const WindowParams& params) {
        params_ = &params;
        if (params.isHandle) {
            criteria_.hasId = true;
            criteria_.id = uintptr_t(params.handle);
        } else {
            criteria_ = ParseTitleCriteria(params.title);
        }
        if (criteria_.hasId && id() != kBroadcast && !IsWindow(id())) return false;
        if (criteria_.hasGroup && !(group_ = FindGroup(criteria_.group))) return false;
        return true;
    }
    bool hasId() const { return criteria_.hasId; }
    HWND id() const { return HWND(criteria_.id); }

    ExecResult Matches(HWND w, bool& match) {
        match = false;
        const TitleCriteria& c = criteria_;
        bool ok = false;
        String title;
        if (!c.title.empty() || !params_->excludeTitle.empty()) title = WindowTitle(w);
        if (!c.title.empty()) {
            TDW_TRY(TextMatchesByMode(title, c.title, settings_.mode, ok));
            if (!ok) return ExecResult::Ok;
        }
        if (c.hasClass) {
            TDW_TRY(ClassMatches(WindowClass(w), c.cls, settings_.mode, ok));
            if (!ok) return ExecResult::Ok;
        }
        DWORD pid = (c.hasPid || c.hasExe) ? WindowProcessId(w) : 0;
        if (c.hasPid && pid != c.pid) return ExecResult::Ok;
        if (c.hasExe) {
            TDW_TRY(ExeMatches(PathOf(pid), c.exe, settings_.mode, ok));
            if (!ok) return ExecResult::Ok;
        }
        if (c.hasGroup) {
            TDW_TRY(MatchesGroup(w, ok));
            if (!ok) return ExecResult::Ok;
        }
        if (c.hasId && w != id()) return ExecResult::Ok;
        if (!params_->excludeTitle.empty()) {
            TDW_TRY(TextMatchesByMode(title, params_->excludeTitle, settings_.mode, ok));
            if (ok) return ExecResult::Ok;
        }
        if (!params_->text.empty() || !params_->excludeText.empty()) {
            ChildTextScan scan{params_->text, params_->excludeText, &settings_};
            EnumChildWindows(w, ScanChildText, LPARAM(&scan));
            TDW_TRY(scan.outcome);
            if (scan.excluded || (!params_->text.empty() && !scan.foundText)) return ExecResult::Ok;
        }
        match = true;
        return ExecResult::Ok;
    }

private:
    // One process path per search: enumerating many windows of one process opens it once.
    const String& PathOf(DWORD pid) {
        if (pid != cachedPid_ || !havePath_) {
            cachedPid_ = pid;
            cachedPath_ = ProcessPath(pid);
            havePath_ = true;
        }
        return cachedPath_;
    }

    ExecResult MatchesGroup(HWND w, bool& match) {
        match = false;
        if (depth_ >= kMaxGroupDepth) return ExecResult::Ok;
        for (const GroupMember& member : group_->members) {
            TDW_TRY(MatchAt(w, ParamsOf(member), settings_, depth_ + 1, match));
            if (match) return ExecResult::Ok;
        }
        return ExecResult::Ok;
    }

public:
    static ExecResult MatchAt(HWND w, const WindowParams& p, const MatchSettings& s, int depth, bool& match) {
        match = false;
        if (p.IsActiveForm()) {
            match = w == GetForegroundWindow();
            return ExecResult::Ok;
        }
        if (p.AllEmpty()) {
            match = w == LastFoundWindow();
            return ExecResult::Ok;
        }
        Matcher m(s, depth);
        if (!m.Set(p)) return ExecResult::Ok;
        return m.Matches(w, match);
    }

private:
    MatchSettings settings_;
    int depth_;
    const WindowParams* params_ = nullptr;
    TitleCriteria criteria_;
    WindowGroup* group_ = nullptr;
    DWORD cachedPid_ = 0;
    bool havePath_ = false;
    String cachedPath_;
};

struct TopLevelScan {
    Matcher* matcher;
    const SearchRequest* request;
    HWND found = nullptr;
    ExecResult outcome = ExecResult::Ok;
};

BOOL CALLBACK ScanTopLevel(HWND w, LPARAM param) {
    auto& scan = *reinterpret_cast<TopLevelScan*>(param);
    const SearchRequest& req = *scan.request;
    if (!PassesVisibilityRule(w, req.settings.detectHiddenWindows)) return TRUE;
    if (req.skip && std::find(req.skip->begin(), req.skip->end(), w) != req.skip->end()) return TRUE;
    bool match = false;
    scan.outcome = scan.matcher->Matches(w, match);
    if (scan.outcome != ExecResult::Ok) return FALSE;
    if (!match) return TRUE;
    scan.found = w;
    if (req.collect) req.collect->push_back(w);
    return req.findLast || req.collect;
}

void Finish(const SearchRequest& request, HWND found, bool collectNow) {
    if (!found) return;
    if (collectNow && request.collect) request.collect->push_back(found);
    if (request.updateLastFound) SetLastFoundWindow(found);
}
}  // namespace

MatchSettings CurrentMatchSettings() { return MatchSettings::Of(CurrentThread().settings); }

HWND LastFoundWindow() { return HWND(app::CurrentControl().lastFoundWindow); }
void SetLastFoundWindow(HWND hwnd) { app::CurrentControl().lastFoundWindow = uintptr_t(hwnd); }

ExecResult WindowMatches(HWND hwnd, const WindowParams& params, const MatchSettings& settings, bool& match) {
    return Matcher::MatchAt(hwnd, params, settings, 0, match);
}

ExecResult WinExist(const WindowParams& params, const SearchRequest& request, HWND& found) {
    found = nullptr;
    const MatchSettings& s = request.settings;
    if (params.IsActiveForm()) {
        HWND fg = GetForegroundWindow();
        if (fg && PassesVisibilityRule(fg, s.detectHiddenWindows)) found = fg;
        Finish(request, found, true);
        return ExecResult::Ok;
    }
    if (params.AllEmpty()) {
        HWND last = LastFoundWindow();
        if (last && IsWindow(last) &&
            (PassesVisibilityRule(last, s.detectHiddenWindows) || IsChildWindow(last) || IsOwnGuiWindow(last)))
            found = last;
        Finish(request, found, true);
        return ExecResult::Ok;
    }
    Matcher matcher(s, 0);
    if (!matcher.Set(params)) return ExecResult::Ok;
    if (matcher.hasId()) {
        HWND w = matcher.id();
        if (w == kBroadcast) {
            found = w;
        } else if (params.isHandle || PassesVisibilityRule(w, s.detectHiddenWindows) || IsChildWindow(w)) {
            bool match = false;
            TDW_TRY(matcher.Matches(w, match));
            if (match && !(request.skip && std::find(request.skip->begin(), request.skip->end(), w) != request.skip->end()))
                found = w;
        }
        Finish(request, found, true);
        return ExecResult::Ok;
    }
    TopLevelScan scan{&matcher, &request};
    EnumWindows(ScanTopLevel, LPARAM(&scan));
    TDW_TRY(scan.outcome);
    found = scan.found;
    Finish(request, found, false);
    return ExecResult::Ok;
}

ExecResult WinActive(const WindowParams& params, const MatchSettings& settings, bool updateLastFound, HWND& found) {
    found = nullptr;
    HWND fg = GetForegroundWindow();
    if (!fg) return ExecResult::Ok;
    bool match = false;
    if (params.IsActiveForm()) {
        match = PassesVisibilityRule(fg, settings.detectHiddenWindows);
    } else if (params.AllEmpty()) {
        match = fg == LastFoundWindow();
    } else if (params.isHandle || PassesVisibilityRule(fg, settings.detectHiddenWindows)) {
        Matcher matcher(settings, 0);
        if (matcher.Set(params)) TDW_TRY(matcher.Matches(fg, match));
    }
    if (match) {
        found = fg;
        if (updateLastFound) SetLastFoundWindow(fg);
    }
    return ExecResult::Ok;
}

}  // namespace tdw::windows
