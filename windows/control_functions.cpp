// Control functions about one control as a window: its handle, text, position, focus,
// ClassNN, state and styles.
#include "lib/arg_values.h"
#include "lib/output_param.h"
#include "objects/value_util.h"
#include "platform/fs_wide.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/control_messages.h"
#include "windows/control_names.h"
#include "windows/setting_values.h"
#include "windows/window_attributes.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum StateId {
    kGetChecked, kGetEnabled, kGetVisible, kGetStyle, kGetExStyle, kShow, kHide, kShowDropDown, kHideDropDown,
};
enum SetStateId { kSetChecked, kSetEnabled, kSetStyle, kSetExStyle };

// The rectangle of `control` in the client coordinates of `window`.
RECT RectInClient(HWND control, HWND window) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, LPPOINT(&r), 2);
    return r;
}
}  // namespace

void FnControlGetHwnd(ResultToken& result, Value** p, int count, int) {
    HWND c;
    if (ControlArg(result, p, count, 0, 1, c)) result.SetInt(int64_t(uintptr_t(c)));
}

void FnControlGetText(ResultToken& result, Value** p, int count, int) {
    HWND c;
    if (ControlArg(result, p, count, 0, 1, c)) result.SetText(ControlText(c, false));
}

void FnControlSetText(ResultToken& result, Value** p, int count, int) {
    String text;
    if (!StrArg(result, p, count, 0, text)) return;
    HWND c;
    if (!ControlArg(result, p, count, 1, 2, c)) return;
    DWORD_PTR answer;
    SendToControl(c, WM_SETTEXT, 0, LPARAM(platform::WideZ(text).c_str()), answer);
    ApplyControlDelay();
}

void FnControlGetPos(ResultToken& result, Value** p, int count, int) {
    HWND c, w;
    if (!ControlArg(result, p, count, 4, 5, c, &w)) return;
    RECT r = RectInClient(c, w);
    const int64_t values[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    for (int i = 0; i < 4 && i < count; ++i) lib::AssignOutput(p[i], Value(values[i]));
}

void FnControlMove(ResultToken& result, Value** p, int count, int) {
    int64_t v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (!lib::IntegerArg(result, p, count, i, v[i])) return;
    HWND c, w;
    if (!ControlArg(result, p, count, 4, 5, c, &w)) return;
    RECT r = RectInClient(c, w);
    POINT at{lib::ArgOmitted(p, count, 0) ? r.left : LONG(v[0]), lib::ArgOmitted(p, count, 1) ? r.top : LONG(v[1])};
    int width = lib::ArgOmitted(p, count, 2) ? r.right - r.left : int(v[2]);
    int height = lib::ArgOmitted(p, count, 3) ? r.bottom - r.top : int(v[3]);
    // From the window's client area to the coordinates of the control's own parent.
    MapWindowPoints(w, IsChildWindow(c) ? GetParent(c) : nullptr, &at, 1);
    MoveWindow(c, at.x, at.y, width, height, TRUE);
    ApplyControlDelay();
}

void FnControlFocus(ResultToken& result, Value** p, int count, int) {
    HWND c;
    if (!ControlArg(result, p, count, 0, 1, c)) return;
    {
        AttachedInput attach(c);
        SetFocus(c);
    }
    ApplyControlDelay();
}

void FnControlGetFocus(ResultToken& result, Value** p, int count, int) {
    HWND w;
    if (!TargetWindowArg(result, p, count, 0, w)) return;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND focus = nullptr;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info)) focus = info.hwndFocus;
    if (focus && focus != w && !IsChild(w, focus)) focus = nullptr;
    result.SetInt(int64_t(uintptr_t(focus)));
}

void FnControlGetClassNN(ResultToken& result, Value** p, int count, int) {
    HWND c, w;
    if (!ControlArg(result, p, count, 0, 1, c, &w)) return;
    String name = ClassNNOf(w, c);
    if (name.empty()) return RaiseControlNotFound(result);
    result.SetText(name);
}

void FnControlState(ResultToken& result, Value** p, int count, int id) {
    HWND c;
    if (!ControlArg(result, p, count, 0, 1, c)) return;
    switch (id) {
        case kGetChecked: return result.SetInt(AskControl(c, BM_GETCHECK, 0, 0, 0) == BST_CHECKED ? 1 : 0);
        case kGetEnabled: return result.SetInt(IsWindowEnabled(c) ? 1 : 0);
        case kGetVisible: return result.SetInt(IsWindowVisible(c) ? 1 : 0);
        case kGetStyle: return result.SetInt(int64_t(uint32_t(GetWindowLongW(c, GWL_STYLE))));
        case kGetExStyle: return result.SetInt(int64_t(uint32_t(GetWindowLongW(c, GWL_EXSTYLE))));
        case kShow: ShowWindow(c, SW_SHOWNOACTIVATE); break;
        case kHide: ShowWindow(c, SW_HIDE); break;
        case kShowDropDown:
        case kHideDropDown: {
            DWORD_PTR answer;
            SendToControl(c, CB_SHOWDROPDOWN, id == kShowDropDown, 0, answer);
            break;
        }
    }
    ApplyControlDelay();
}

void FnControlSetState(ResultToken& result, Value** p, int count, int id) {
    HWND c;
    if (!ControlArg(result, p, count, 1, 2, c)) return;
    Value arg = lib::ArgOmitted(p, count, 0) ? Value() : Resolve(*p[0]);
    switch (id) {
        case kSetChecked: {
            int mode;
            if (!ParseOnOffToggle(p, count, 0, mode)) return lib::RaiseParamError(result, 1, arg);
            bool checked = AskControl(c, BM_GETCHECK, 0, 0, 0) == BST_CHECKED;
            bool want = mode == -1 ? !checked : mode == 1;
            if (want == checked) break;
            DWORD_PTR answer;
            // A click notifies the control's parent as a user's click would; a radio button
            // can only be cleared directly.
            SendToControl(c, BM_CLICK, 0, 0, answer);
            if ((AskControl(c, BM_GETCHECK, 0, 0, 0) == BST_CHECKED) != want)
                SendToControl(c, BM_SETCHECK, want ? BST_CHECKED : BST_UNCHECKED, 0, answer);
            break;
        }
        case kSetEnabled: {
            int mode;
            if (!ParseOnOffToggle(p, count, 0, mode)) return lib::RaiseParamError(result, 1, arg);
            EnableWindow(c, mode == -1 ? !IsWindowEnabled(c) : mode == 1);
            break;
        }
        case kSetStyle:
        case kSetExStyle: {
            int index = id == kSetStyle ? GWL_STYLE : GWL_EXSTYLE;
            LONG current = GetWindowLongW(c, index), wanted;
            if (!ParseStyleChange(arg, current, wanted)) return lib::RaiseParamError(result, 1, arg);
            if (wanted != current) {
                SetLastError(0);
                SetWindowLongW(c, index, wanted);
                if (GetWindowLongW(c, index) == current && GetLastError()) return RaiseLastOSError(result);
                SetWindowPos(c, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                InvalidateRect(c, nullptr, TRUE);
            }
            break;
        }
    }
    ApplyControlDelay();
}

}  // namespace tdw::windows
