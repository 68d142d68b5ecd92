// The per-thread window settings: SetTitleMatchMode, DetectHiddenWindows, DetectHiddenText,
// SetWinDelay and SetControlDelay. Each returns the setting it replaced.
#include "exec/thread_state.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/title_match.h"
#include "windows/window_functions.h"

namespace tdw::windows {

namespace {
enum SettingId { kDetectHiddenText = 0, kDetectHiddenWindows = 1, kTitleMatchMode = 5 };

void SetModeResult(ResultToken& result, int mode) {
    if (mode == kMatchRegEx) result.SetText(u"RegEx");
    else result.SetInt(mode);
}

// true/false, 1/0, "On"/"Off".
bool ParseSwitch(const Value& v, bool& on) {
    String t = ValueText(v);
    if (NamesEqual(t, u"On")) return on = true, true;
    if (NamesEqual(t, u"Off")) return on = false, true;
    Value n;
    if (!ValueToNumber(v, n)) return false;
    on = ValueTruth(n);
    return true;
}
}  // namespace

void FnWindowSetting(ResultToken& result, Value** p, int count, int id) {
    Value v = Resolve(*p[0]);
    ThreadSettings& s = CurrentThread().settings;
    if (id == kTitleMatchMode) {
        String t = ValueText(v);
        if (t == u"1" || t == u"2" || t == u"3") {
            SetModeResult(result, s.titleMatchMode);
            s.titleMatchMode = t[0] - u'0';
        } else if (NamesEqual(t, u"RegEx") || t == u"正则") {
            SetModeResult(result, s.titleMatchMode);
            s.titleMatchMode = kMatchRegEx;
        } else if (NamesEqual(t, u"Fast") || t == u"快") {
            result.SetText(s.titleMatchFast ? u"Fast" : u"Slow");
            s.titleMatchFast = true;
        } else if (NamesEqual(t, u"Slow") || t == u"慢") {
            result.SetText(s.titleMatchFast ? u"Fast" : u"Slow");
            s.titleMatchFast = false;
        } else {
            lib::Raise(result, ThrowInvalidValue(v));
        }
        return;
    }
    bool on;
    if (!ParseSwitch(v, on)) return lib::Raise(result, ThrowInvalidValue(v));
    bool& field = id == kDetectHiddenWindows ? s.detectHiddenWindows : s.detectHiddenText;
    result.SetInt(field ? 1 : 0);
    field = on;
}

void FnSetDelay(ResultToken& result, Value** p, int count, int id) {
    int64_t delay;
    if (!lib::IntegerArg(result, p, count, 0, delay)) return;
    int& field = id == 1 ? CurrentThread().settings.controlDelay : CurrentThread().settings.winDelay;
    result.SetInt(field);
    field = int(delay);
}

}  // namespace tdw::windows
