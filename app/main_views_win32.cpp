// Putting a diagnostic view into the main window's pane and bringing the window up.
#include <windows.h>

#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/diagnostic_views.h"
#include "app/interruption.h"
#include "app/line_tick.h"
#include "app/main_window_win32.h"
#include "app/script_timers.h"
#include "app/thread_stack.h"
#include "loader/script.h"
#include "objects/func.h"
#include "platform/clock.h"
#include "platform/fs_wide.h"

namespace tdw::app {

namespace {

ViewKind g_lastView = ViewKind::kWindow;  // kWindow: none shown yet

String ModifiersDown() {
    static const struct {
        int vk;
        const char16_t* name;
    } kMods[] = {{VK_LWIN, u"LWin"},       {VK_RWIN, u"RWin"},   {VK_LSHIFT, u"LShift"}, {VK_RSHIFT, u"RShift"},
                 {VK_LCONTROL, u"LCtrl"}, {VK_RCONTROL, u"RCtrl"}, {VK_LMENU, u"LAlt"},   {VK_RMENU, u"RAlt"}};
    String out;
    for (const auto& m : kMods) {
        if (!(GetKeyState(m.vk) & 0x8000)) continue;
        if (!out.empty()) out.push_back(u' ');
        out += m.name;
    }
    return out;
}

String TimerName(IObject* callback) {
    if (Func* f = AsFunc(callback)) return f->name;
    return String(callback->Type());
}

String BuildKeyHistory() {
    ScriptInfo info;
    wchar_t title[101] = {0};
    if (HWND fg = GetForegroundWindow()) GetWindowTextW(fg, title, 101);
    info.foregroundTitle = platform::FromWide(title, wcslen(title));
    const AppExtensions& x = Extensions();
    info.keyboardHook = x.keyboardHookActive && x.keyboardHookActive();
    info.mouseHook = x.mouseHookActive && x.mouseHookActive();
    const TimerList& timers = ScriptTimers();
    for (size_t i = 0; i < timers.size(); ++i) {
        const ScriptTimer* t = timers.at(i);
        if (t->deleted) continue;
        ++info.timers;
        if (t->enabled) {
            ++info.enabledTimers;
            info.enabledTimerNames.push_back(TimerName(t->callback));
        }
    }
    int count = ThreadCount();
    info.interruptedThreads = count > 1 ? count - 1 : 0;
    info.pausedThreads = Scheduler().pausedThreadCount;
    info.threads = count;
    info.pausedLayers = g_layersNeedingMainTimer;
    info.modifiers = ModifiersDown();
    info.keyHistory = x.keyHistoryText ? x.keyHistoryText() : String();
    // Key history is on (40 entries) unless the script turned it off.
    info.keyHistoryEnabled = x.keyHistoryEnabled ? x.keyHistoryEnabled() : true;
    return BuildKeyHistoryView(info);
}

String BuildLines() {
    static LineHistoryEntry entries[kLineHistorySize];
    size_t n = NewestLines(entries, kLineHistorySize);
    return BuildLinesView(entries, n, LineTick(), ThreadCount() > 0);
}

String BuildView(ViewKind kind) {
    switch (kind) {
        case ViewKind::kLines: return BuildLines();
        case ViewKind::kVariables: return BuildVariablesView(CurrentRecord().currentFunc, g_script.globals);
        case ViewKind::kHotkeys: return Extensions().hotkeyList ? Extensions().hotkeyList() : String();
        case ViewKind::kKeyHistory: return BuildKeyHistory();
        default: return {};
    }
}

void BringToForeground(HWND hwnd) {
    if (SetForegroundWindow(hwnd)) return;
    // Refused: attach to the foreground thread's input for a moment and try again.
    HWND fg = GetForegroundWindow();
    DWORD fgThread = fg ? GetWindowThreadProcessId(fg, nullptr) : 0;
    DWORD self = GetCurrentThreadId();
    if (fgThread && fgThread != self && AttachThreadInput(self, fgThread, TRUE)) {
        SetForegroundWindow(hwnd);
        AttachThreadInput(self, fgThread, FALSE);
    }
}

}  // namespace

void ShowDiagnosticView(int kind) {
    if (kind >= 1 && kind <= 4) ShowView(ViewKind(kind), true);
}

void ShowView(ViewKind kind, bool fromScript) {
    HWND main = MainWindow();
    HWND pane = MainPane();
    if (!main || !pane) return;
    bool anyShown = g_lastView != ViewKind::kWindow;
    if (!fromScript && !AllowMainWindow() && !(kind == ViewKind::kRefresh && anyShown)) return;

    ViewKind build = kind;
    if ((kind == ViewKind::kWindow || kind == ViewKind::kRefresh) && !anyShown) build = ViewKind::kLines;
    else if (kind == ViewKind::kRefresh) build = g_lastView;
    else if (kind == ViewKind::kWindow) build = ViewKind::kWindow;  // leave the text as it is

    if (build != ViewKind::kWindow) {
        g_lastView = build;
        String text = BuildView(build);
        SetWindowTextW(pane, platform::WideZ(text).c_str());
    }
    ShowWindow(main, IsIconic(main) ? SW_RESTORE : SW_SHOW);
    BringToForeground(main);
    bool scroll = build == ViewKind::kLines || (kind == ViewKind::kRefresh && build == ViewKind::kKeyHistory);
    if (scroll) {
        LRESULT len = SendMessageW(pane, WM_GETTEXTLENGTH, 0, 0);
        SendMessageW(pane, EM_SETSEL, WPARAM(len), LPARAM(len));
        SendMessageW(pane, EM_SCROLLCARET, 0, 0);
    }
}

}  // namespace tdw::app
