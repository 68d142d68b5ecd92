#include "windows/control_lookup.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/control_names.h"
#include "windows/window_criteria.h"
#include "windows/title_match.h"
#include "windows/window_attributes.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
bool EqualsFolded(StringView a, StringView b) { return NamesEqual(a, b); }

bool StartsWithFolded(StringView text, StringView prefix) {
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

HWND FindByClassNN(const std::vector<HWND>& all, StringView name) {
    int running = 0;
    for (HWND h : all) {
        String cls = WindowClass(h);
        if (cls.empty() || !StartsWithFolded(name, cls)) continue;
        ++running;
        if (EqualsFolded(name.substr(cls.size()), FormatInteger(running))) return h;
    }
    return nullptr;
}
}  // namespace

ExecResult FindControlIn(HWND window, StringView control, HWND& found) {
    found = nullptr;
    std::vector<HWND> all = Descendants(window);
    if (!control.empty() && control.back() >= u'0' && control.back() <= u'9') {
        if ((found = FindByClassNN(all, control.substr(0, kMaxCriterionLength)))) return ExecResult::Ok;
    }
    int mode = CurrentThread().settings.titleMatchMode;
    for (HWND h : all) {
        bool match = false;
        if (TextMatchesByMode(WindowTitle(h), control, mode, match) != ExecResult::Ok) return ExecResult::Fail;
        if (match) return found = h, ExecResult::Ok;
    }
    return ExecResult::Ok;
}

bool ControlArg(ResultToken& result, Value** p, int count, int controlAt, int windowAt, HWND& control,
                HWND* window) {
    control = nullptr;
    bool isHandle = false;
    HWND handle = nullptr;
    String name;
    bool omitted = lib::ArgOmitted(p, count, controlAt);
    if (!omitted) {
        if (HandleOf(*p[controlAt], isHandle, handle) != ExecResult::Ok) {
            result.result = ExecResult::Fail;
            return false;
        }
    }
    if (isHandle) {
        if (!handle || !IsWindow(handle)) {
            RaiseControlNotFound(result);
            return false;
        }
        control = handle;
        if (window) *window = GetAncestor(handle, GA_ROOT);
        return true;
    }
    HWND top;
    if (!TargetWindowArg(result, p, count, windowAt, top)) return false;
    if (window) *window = top;
    if (!omitted) name = ValueText(Resolve(*p[controlAt]));
    // An empty Control means the window itself, as an omitted one does.
    if (name.empty()) {
        control = top;
        return true;
    }
    if (FindControlIn(top, name, control) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return false;
    }
    if (!control) {
        RaiseControlNotFound(result);
        return false;
    }
    return true;
}

}  // namespace tdw::windows
