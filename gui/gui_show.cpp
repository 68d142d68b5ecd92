#include "gui/gui_show.h"
#include <algorithm>
#include "app/thread_launch.h"
#include "gui/gui_errors.h"
#include "gui/gui_tabs.h"
#include "gui/gui_type.h"
#include "gui/show_options_parse.h"

namespace tdw::gui {

void ClientToWindowSize(GuiType* gui, int& w, int& h) {
    RECT r{0, 0, w, h};
    DWORD style = gui->hwnd ? DWORD(GetWindowLongPtrW(gui->hwnd, GWL_STYLE)) : gui->style;
    DWORD ex = gui->hwnd ? DWORD(GetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE)) : gui->exStyle;
    AdjustWindowRectEx(&r, style, gui->hwnd && GetMenu(gui->hwnd) != nullptr, ex);
    w = r.right - r.left;
    h = r.bottom - r.top;
}

int StatusBarHeight(GuiType* gui) {
    if (!gui->statusBar || !IsWindowVisible(gui->statusBar)) return 0;
    RECT r;
    GetWindowRect(gui->statusBar, &r);
    return r.bottom - r.top;
}

void VisibleControlExtents(GuiType* gui, int& right, int& bottom) {
    right = bottom = 0;
    for (GuiControlType* c : gui->controls) {
        if (!c->hwnd || c->hwnd == gui->statusBar || !(GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT r;
        GetWindowRect(c->hwnd, &r);
        MapWindowPoints(nullptr, gui->hwnd, reinterpret_cast<POINT*>(&r), 2);
        right = std::max(right, int(r.right));
        bottom = std::max(bottom, int(r.bottom));
    }
}

ExecResult ShowGui(GuiType* gui, StringView text) {
    ShowOptions opt;
    bool failed = false;
    if (!ParseShowOptions(text, opt, [&](StringView piece) {
            if (ContinueAfterOptionError(piece)) return true;
            failed = true;
            return false;
        }))
        return ExecResult::Fail;
    if (failed) return ExecResult::Fail;
    HWND h = gui->hwnd;
    bool first = gui->firstShowPending;
    if (first) FinaliseTabs(gui);

    // The current size and place; for a minimized or maximized window, the restored ones.
    RECT client;
    GetClientRect(h, &client);
    int cw = client.right, ch = client.bottom;
    RECT wr;
    GetWindowRect(h, &wr);
    bool iconicOrZoomed = IsIconic(h) || IsZoomed(h);
    if (iconicOrZoomed) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(h, &wp);
        wr = wp.rcNormalPosition;
        int fw = 0, fh = 0;
        ClientToWindowSize(gui, fw, fh);
        cw = (wr.right - wr.left) - fw;
        ch = (wr.bottom - wr.top) - fh;
    }
    std::optional<int> w = opt.w, hh = opt.h;
    if (w) w = gui->Scale(*w);
    if (hh) hh = gui->Scale(*hh);
    gui->EnsureMargins();
    if (opt.autoSize) {
        int right, bottom;
        VisibleControlExtents(gui, right, bottom);
        if (!w) w = right + gui->marginX;
        if (!hh) hh = bottom + gui->marginY + StatusBarHeight(gui);
    } else if (first) {
        if (!w) w = gui->layout.maxRight + gui->marginX;
        if (!hh) hh = gui->layout.maxBottom + gui->marginY + StatusBarHeight(gui);
    }
    if (!w) w = cw;
    if (!hh) hh = ch;

    int ww = *w, wh = *hh;
    ClientToWindowSize(gui, ww, wh);
    int x = wr.left, y = wr.top;
    bool centreX = opt.centerX || (first && !opt.x), centreY = opt.centerY || (first && !opt.y);
    if (centreX || centreY) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        HMONITOR mon = MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY);
        RECT work;
        if (GetMonitorInfoW(mon, &mi)) work = mi.rcWork;
        else SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        if (centreX) x = work.left + (work.right - work.left - ww) / 2;
        if (centreY) y = work.top + (work.bottom - work.top - wh) / 2;
    }
    if (opt.x && !opt.centerX) x = *opt.x;
    if (opt.y && !opt.centerY) y = *opt.y;
    // The first Show fixes the sizes MinSize/MaxSize were waiting for.
    if (first) {
        if (gui->minW == kSizeAtFirstShow) gui->minW = *w;
        if (gui->minH == kSizeAtFirstShow) gui->minH = *hh;
        if (gui->maxW == kSizeAtFirstShow) gui->maxW = *w;
        if (gui->maxH == kSizeAtFirstShow) gui->maxH = *hh;
    }

    int cmd;
    switch (opt.state) {
        case ShowState::Minimize: cmd = SW_MINIMIZE; break;
        case ShowState::Maximize: cmd = SW_MAXIMIZE; break;
        case ShowState::Restore: cmd = SW_RESTORE; break;
        case ShowState::NoActivate: cmd = SW_SHOWNOACTIVATE; break;
        case ShowState::NA: cmd = SW_SHOWNA; break;
        default: cmd = IsIconic(h) ? SW_RESTORE : IsZoomed(h) ? SW_SHOW : SW_SHOWNORMAL; break;
    }
    if (iconicOrZoomed) {
        // Position the restored window; the state change below brings it there.
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(h, &wp);
        wp.rcNormalPosition = RECT{x, y, x + ww, y + wh};
        wp.showCmd = opt.hide ? SW_HIDE : cmd;
        SetWindowPlacement(h, &wp);
    } else {
        SetWindowPos(h, nullptr, x, y, ww, wh, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    gui->firstShowPending = false;
    if (opt.hide) return ExecResult::Ok;
    ShowWindow(h, cmd);
    if (cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_RESTORE) SetForegroundWindow(h);
    gui->SetVisibleRef(true);
    return ExecResult::Ok;
}

void HideGui(GuiType* gui) {
    if (gui->hwnd) ShowWindow(gui->hwnd, SW_HIDE);
    gui->SetVisibleRef(false);  // may delete the Gui
    app::RecheckPersistence();
}

void DestroyGui(GuiType* gui) {
    Value hold = Value::FromObject(gui);
    gui->DestroyWindowAndControls();
    gui->SetVisibleRef(false);
    app::RecheckPersistence();
}

}  // namespace tdw::gui
