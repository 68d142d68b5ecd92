// Finding top-level windows by the four window parameters (WinTitle, WinText,
// ExcludeTitle, ExcludeText) under the running thread's match settings.
#pragma once
#include <windows.h>
#include <vector>
#include "exec/exec_result.h"
#include "exec/text.h"
#include "exec/thread_state.h"
#include "windows/window_groups.h"

namespace tdw::windows {

// The window parameters of one call. A WinTitle given as an integer or as an object with a
// Hwnd property is the handle form.
struct WindowParams {
    bool isHandle = false;
    HWND handle = nullptr;
    String title, text, excludeTitle, excludeText;

    bool OthersEmpty() const { return text.empty() && excludeTitle.empty() && excludeText.empty(); }
    bool AllEmpty() const { return !isHandle && title.empty() && OthersEmpty(); }
    // "A" alone: the foreground window.
    bool IsActiveForm() const { return !isHandle && (title == u"A" || title == u"a") && OthersEmpty(); }
};

// The window parameters a group member stands for.
inline WindowParams ParamsOf(const GroupMember& m) {
    return WindowParams{false, nullptr, m.title, m.text, m.excludeTitle, m.excludeText};
}

struct MatchSettings {
    int mode = 2;
    bool fast = true;
    bool detectHiddenWindows = false;
    bool detectHiddenText = true;
    static MatchSettings Of(const ThreadSettings& s) {
        return {s.titleMatchMode, s.titleMatchFast, s.detectHiddenWindows, s.detectHiddenText};
    }
};
MatchSettings CurrentMatchSettings();

struct SearchRequest {
    MatchSettings settings;
    bool findLast = false;          // the last match in Z order wins
    bool updateLastFound = false;   // the result becomes the thread's last found window
    const std::vector<HWND>* skip = nullptr;
    std::vector<HWND>* collect = nullptr;  // receives every match; the search goes on
};

// The first (or last) matching window, or null. Fail only when an error was raised (a bad
// regular expression in RegEx mode).
ExecResult WinExist(const WindowParams& params, const SearchRequest& request, HWND& found);
// The foreground window when it matches, else null.
ExecResult WinActive(const WindowParams& params, const MatchSettings& settings, bool updateLastFound, HWND& found);
// Whether one window matches the parameters (the visibility rule is not applied).
ExecResult WindowMatches(HWND hwnd, const WindowParams& params, const MatchSettings& settings, bool& match);

HWND LastFoundWindow();
void SetLastFoundWindow(HWND hwnd);

}  // namespace tdw::windows
