// Reading information about a window: the WinGet… family, WinGetTitle/Class/Text and
// WinGetPos/WinGetClientPos.
#include <vector>
#include "gui/colour_parse.h"
#include "lib/arg_values.h"
#include "lib/output_param.h"
#include "objects/array.h"
#include "objects/value_util.h"
#include "windows/control_names.h"
#include "windows/window_attributes.h"
#include "windows/window_functions.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum InfoId {
    kId, kIdLast, kPid, kProcessName, kProcessPath, kCount, kList, kMinMax, kControls, kControlsHwnd,
    kTransparent, kTransColor, kStyle, kExStyle,
};

Array* NewArrayOf(const std::vector<Value>& values) {
    auto* array = new Array();
    for (const Value& v : values) array->AppendValue(v);
    return array;
}

Value HandleValue(HWND h) { return Value(int64_t(uintptr_t(h))); }

struct Layered {
    bool ok = false;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};
Layered LayeredOf(HWND w) {
    Layered l;
    if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) l.ok = GetLayeredWindowAttributes(w, &l.key, &l.alpha, &l.flags);
    return l;
}

// Text of every child control, each followed by a line break.
String AllChildText(HWND w, bool detectHiddenText) {
    String all;
    for (HWND child : Descendants(w)) {
        if (!detectHiddenText && !IsWindowVisible(child)) continue;
        String t = ControlText(child, false);
        if (t.empty()) continue;
        all += t;
        all += u"\r\n";
    }
    return all;
}
}  // namespace

void FnWinGetInfo(ResultToken& result, Value** p, int count, int id) {
    WindowParams wp;
    if (ReadWindowParams(p, count, 0, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    if (id == kCount || id == kList) {
        std::vector<HWND> all;
        SearchRequest req;
        req.settings = CurrentMatchSettings();
        req.collect = &all;
        HWND ignored;
        if (WinExist(wp, req, ignored) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (id == kCount) return result.SetInt(int64_t(all.size()));
        std::vector<Value> values;
        for (HWND h : all) values.push_back(HandleValue(h));
        return result.AdoptObject(NewArrayOf(values));
    }
    HWND w = nullptr;
    if (id == kIdLast && !(wp.isHandle && wp.OthersEmpty())) {
        SearchRequest req;
        req.settings = CurrentMatchSettings();
        req.findLast = true;
        if (WinExist(wp, req, w) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (!w) return RaiseWindowNotFound(result);
    } else if (!FindTargetWindow(result, wp, w)) {
        return;
    }
    switch (id) {
        case kId:
        case kIdLast: return result.Set(HandleValue(w));
        case kPid: return result.SetInt(int64_t(WindowProcessId(w)));
        case kProcessName:
        case kProcessPath: {
            String path = ProcessPath(WindowProcessId(w));
            if (path.empty()) return RaiseLastOSError(result);
            return result.SetText(id == kProcessName ? String(FileNameOf(path)) : path);
        }
        case kMinMax: return result.SetInt(IsIconic(w) ? -1 : IsZoomed(w) ? 1 : 0);
        case kControls:
        case kControlsHwnd: {
            std::vector<HWND> all = Descendants(w);
            std::vector<Value> values;
            if (id == kControlsHwnd) {
                for (HWND h : all) values.push_back(HandleValue(h));
            } else {
                for (String& name : AllClassNNs(w, all)) values.push_back(Value(name));
            }
            return result.AdoptObject(NewArrayOf(values));
        }
        case kTransparent: {
            Layered l = LayeredOf(w);
            if (l.ok && (l.flags & LWA_ALPHA)) return result.SetInt(l.alpha);
            return result.SetEmpty();
        }
        case kTransColor: {
            Layered l = LayeredOf(w);
            if (l.ok && (l.flags & LWA_COLORKEY)) return result.SetText(u"0x" + gui::FormatColourHex(l.key));
            return result.SetEmpty();
        }
        case kStyle: return result.SetInt(int64_t(uint32_t(GetWindowLongW(w, GWL_STYLE))));
        case kExStyle: return result.SetInt(int64_t(uint32_t(GetWindowLongW(w, GWL_EXSTYLE))));
    }
}

void FnWinGetTitle(ResultToken& result, Value** p, int count, int) {
    HWND w;
    if (TargetWindowArg(result, p, count, 0, w)) result.SetText(WindowTitle(w));
}

void FnWinGetClass(ResultToken& result, Value** p, int count, int) {
    HWND w;
    if (TargetWindowArg(result, p, count, 0, w)) result.SetText(WindowClass(w));
}

void FnWinGetText(ResultToken& result, Value** p, int count, int) {
    HWND w;
    if (TargetWindowArg(result, p, count, 0, w)) result.SetText(AllChildText(w, CurrentThread().settings.detectHiddenText));
}

void FnWinGetPos(ResultToken& result, Value** p, int count, int id) {
    HWND w;
    if (!TargetWindowArg(result, p, count, 4, w)) return;
    RECT r{};
    if (id == 1) {
        GetClientRect(w, &r);
        MapWindowPoints(w, nullptr, LPPOINT(&r), 2);
    } else {
        GetWindowRect(w, &r);
    }
    const int64_t values[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    for (int i = 0; i < 4 && i < count; ++i) lib::AssignOutput(p[i], Value(values[i]));
    result.SetEmpty();
}

}  // namespace tdw::windows
