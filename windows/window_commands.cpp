// WinActivate, the show-state family (WinShow … WinKill), WinMove, WinMoveBottom/Top,
// WinRedraw, WinSetTitle and WinMinimizeAll.
#include <algorithm>
#include <vector>
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "platform/fs_wide.h"
#include "windows/window_activate.h"
#include "windows/window_attributes.h"
#include "windows/window_close.h"
#include "windows/window_criteria.h"
#include "windows/window_functions.h"
#include "windows/window_groups.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum ShowOp { kShow, kHide, kMinimize, kMaximize, kRestore, kClose, kKill };

void ApplyShowOp(int op, HWND w, int waitMs) {
    switch (op) {
        case kShow: ShowWindow(w, SW_SHOW); break;
        case kHide: ShowWindow(w, SW_HIDE); break;
        case kMinimize: ShowWindow(w, IsWindowHung(w) ? SW_FORCEMINIMIZE : SW_MINIMIZE); break;
        case kMaximize:
            if (!IsWindowHung(w)) ShowWindow(w, SW_SHOWMAXIMIZED);
            break;
        case kRestore:
            if (!IsWindowHung(w)) ShowWindow(w, SW_RESTORE);
            break;
        case kClose: CloseWindow(false, w, waitMs); break;
        case kKill: CloseWindow(true, w, waitMs); break;
    }
}

// Every top-level window matching any member of the group, each once, in Z order per member.
bool CollectGroupWindows(StringView winTitle, bool detectHidden, std::vector<HWND>& out) {
    WindowGroup* group = FindGroup(ParseTitleCriteria(winTitle).group);
    if (!group) return true;
    SearchRequest req;
    req.settings = CurrentMatchSettings();
    if (detectHidden) req.settings.detectHiddenWindows = true;
    for (const GroupMember& member : group->members) {
        WindowParams p = ParamsOf(member);
        std::vector<HWND> found;
        req.collect = &found;
        HWND ignored;
        if (WinExist(p, req, ignored) != ExecResult::Ok) return false;
        for (HWND h : found)
            if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
    return true;
}
}  // namespace

void FnWinActivate(ResultToken& result, Value** p, int count, int id) {
    WindowParams wp;
    if (ReadWindowParams(p, count, 0, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    HWND target = nullptr;
    if (wp.isHandle && wp.OthersEmpty()) {
        if (!FindTargetWindow(result, wp, target)) return;
    } else {
        SearchRequest req;
        req.settings = CurrentMatchSettings();
        req.findLast = id == 1;
        if (WinExist(wp, req, target) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (!target) return RaiseWindowNotFound(result);
    }
    ActivateWindow(target);
    ApplyWinDelay();
}

void FnWinShowFamily(ResultToken& result, Value** p, int count, int id) {
    bool closing = id == kClose || id == kKill;
    WindowParams wp;
    ExecResult read = closing ? ReadWindowParams(p, count, 0, 1, 3, 4, wp) : ReadWindowParams(p, count, 0, wp);
    if (read != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
    int waitMs = 20;
    if (closing && !lib::ArgOmitted(p, count, 2)) {
        Value seconds;
        if (!lib::NumberArg(result, p, count, 2, seconds)) return;
        waitMs = int(ValueToFloat(seconds) * 1000);
    }
    if (!wp.isHandle && wp.OthersEmpty() && StartsWithGroupWord(wp.title)) {
        std::vector<HWND> windows;
        if (!CollectGroupWindows(wp.title, id == kShow, windows)) return lib::Raise(result, ExecResult::Fail);
        for (HWND w : windows) ApplyShowOp(id, w, 0);
        if (!windows.empty()) ApplyWinDelay();
        return;
    }
    HWND target = nullptr;
    if (closing && !(wp.isHandle && wp.OthersEmpty())) {
        if (WinActive(wp, CurrentMatchSettings(), false, target) != ExecResult::Ok)
            return lib::Raise(result, ExecResult::Fail);
    }
    if (!target && !FindTargetWindow(result, wp, target, id == kShow)) return;
    ApplyShowOp(id, target, waitMs);
    ApplyWinDelay();
}

void FnWinMove(ResultToken& result, Value** p, int count, int) {
    HWND w;
    int64_t v[4];
    for (int i = 0; i < 4; ++i)
        if (!lib::IntegerArg(result, p, count, i, v[i] = 0)) return;
    if (!TargetWindowArg(result, p, count, 4, w)) return;
    RECT r;
    GetWindowRect(w, &r);
    // Positions are of the parent's client area for child windows.
    if (HWND parent = IsChildWindow(w) ? GetParent(w) : nullptr) MapWindowPoints(nullptr, parent, LPPOINT(&r), 2);
    int x = lib::ArgOmitted(p, count, 0) ? r.left : int(v[0]);
    int y = lib::ArgOmitted(p, count, 1) ? r.top : int(v[1]);
    int width = lib::ArgOmitted(p, count, 2) ? r.right - r.left : int(v[2]);
    int height = lib::ArgOmitted(p, count, 3) ? r.bottom - r.top : int(v[3]);
    MoveWindow(w, x, y, width, height, TRUE);
    ApplyWinDelay();
}

void FnWinMoveBottomTop(ResultToken& result, Value** p, int count, int id) {
    HWND w;
    if (!TargetWindowArg(result, p, count, 0, w)) return;
    if (!SetWindowPos(w, id == 1 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        return RaiseLastOSError(result);
    ApplyWinDelay();
}

void FnWinRedraw(ResultToken& result, Value** p, int count, int) {
    HWND w;
    if (!TargetWindowArg(result, p, count, 0, w)) return;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    ApplyWinDelay();
}

void FnWinSetTitle(ResultToken& result, Value** p, int count, int) {
    String title;
    if (!StrArg(result, p, count, 0, title)) return;
    HWND w;
    if (!TargetWindowArg(result, p, count, 1, w)) return;
    DWORD_PTR ignored;
    SendMessageTimeoutW(w, WM_SETTEXT, 0, LPARAM(platform::WideZ(title).c_str()), SMTO_ABORTIFHUNG, 5000, &ignored);
    ApplyWinDelay();
}

void FnWinMinimizeAll(ResultToken& result, Value**, int, int id) {
    constexpr WPARAM kMinimizeAll = 419, kUndoMinimizeAll = 416;
    if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr))
        PostMessageW(tray, WM_COMMAND, id == 50 ? kUndoMinimizeAll : kMinimizeAll, 0);
    ApplyWinDelay();
}

}  // namespace tdw::windows
