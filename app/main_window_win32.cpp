// The hidden main window: class "Tindlewick", titled with the script's full path. It owns
// the diagnostic pane, the tray icon and the timers, receives the runtime's own messages
// when a foreign modal loop dispatches them, and answers the requests of other instances.
#include <windows.h>
#include "platform/dialog_timeout.h"

#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/clipboard_callbacks.h"
#include "app/exit_sequence.h"
#include "app/interruption.h"
#include "app/main_window_timers.h"
#include "app/main_window_win32.h"
#include "app/message_monitors.h"
#include "app/message_pump.h"
#include "app/persistence.h"
#include "app/runtime_messages.h"
#include "app/script_timers.h"
#include "app/thread_launch.h"
#include "loader/script.h"
#include "platform/fs_wide.h"
#include "resources/resource_ids.h"

namespace tdw::app {

namespace {

constexpr wchar_t kMainWindowClass[] = L"Tindlewick";
constexpr int kPaneId = 1;

HWND g_main = nullptr;
HWND g_pane = nullptr;
HACCEL g_accel = nullptr;
HFONT g_paneFont = nullptr;
bool g_allowMainWindow = false;
bool g_mainTimerExists = false;

bool MainWindowVisible() { return g_main && IsWindowVisible(g_main); }

// The view items of the menu follow A_AllowMainWindow.
void UpdateViewMenuItems() {
    if (!g_main) return;
    HMENU menu = GetMenu(g_main);
    if (!menu) return;
    UINT state = g_allowMainWindow ? MF_ENABLED : MF_GRAYED;
    for (UINT id : {ID_VIEW_KEYHISTORY, ID_VIEW_LINES, ID_VIEW_VARIABLES, ID_VIEW_HOTKEYS})
        EnableMenuItem(menu, id, MF_BYCOMMAND | state);
}

void DestroyMainWindow() {
    RemoveTrayIcon();
    if (g_main) {
        HWND w = g_main;
        DestroyWindow(w);
        g_main = nullptr;
    }
    PostQuitMessage(0);
}

bool TakeSendingLaunch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A modal loop of the system dispatched a thread-starting message here: queue it again
    // for the pump and let the pump run if a thread could start now.
    if (msg == kMsgMenuItem) PostMessageW(hwnd, msg, wp, lp);
    else PostMessageW(nullptr, msg, wp, lp);
    if (IsInterruptible()) Pump(-1, PumpMode::kReturnDeferred);
    return true;
}

void ShowBasicTrayMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    if (g_allowMainWindow) AppendMenuW(menu, MF_STRING, 65300, L"&O 打开");
    AppendMenuW(menu, MF_STRING | (Scheduler().suspended ? MF_CHECKED : 0), 65305, L"&S 挂起热键");
    AppendMenuW(menu, MF_STRING | (CurrentControl().isPaused ? MF_CHECKED : 0), 65306, L"&P 暂停脚本");
    AppendMenuW(menu, MF_STRING, 65307, L"E&xit 退出");
    if (g_allowMainWindow) SetMenuDefaultItem(menu, 65300, FALSE);
    POINT pt;
    GetCursorPos(&pt);
    SetForegroundWindow(g_main);
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RIGHTBUTTON, pt.x, pt.y, g_main, nullptr);
    PostMessageW(g_main, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

void OnTrayIcon(LPARAM lp) {
    UINT mouse = UINT(LOWORD(lp));
    if (Extensions().trayIconMouse && Extensions().trayIconMouse(mouse)) return;
    switch (mouse) {
        case WM_LBUTTONDBLCLK:
            if (g_allowMainWindow) RunMainCommand(65300);
            break;
        case WM_RBUTTONUP:
            ShowBasicTrayMenu();
            break;
        default:
            break;
    }
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Sent messages go to the monitors here; queued ones were offered by the pump already.
    LRESULT monitored = 0;
    if (MonitorSentMessage(hwnd, msg, wp, lp, monitored)) return monitored;
    switch (msg) {
        case WM_COMMAND:
            if (lp == 0) {
                RunMainCommand(LOWORD(wp));
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_MINIMIZE || (wp & 0xFFF0) == SC_CLOSE) {
                ShowWindow(hwnd, SW_HIDE);
                return 0;
            }
            break;
        case WM_SIZE:
            if (hwnd == g_main) {
                if (wp == SIZE_MINIMIZED) ShowWindow(hwnd, SW_HIDE);
                else if (g_pane) MoveWindow(g_pane, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (g_pane) SetFocus(g_pane);
            return 0;
        case WM_CLOSE:
            // Refused by OnExit: the window stays.
            (void)ExitApp(ExitReason::kClose, 0);
            return 0;
        case WM_DESTROY:
            if (hwnd == g_main && !Scheduler().terminating) {
                g_main = nullptr;
                (void)ExitApp(ExitReason::kNone, 0);
            }
            return 0;
        case WM_ENDSESSION:
            if (wp) (void)ExitApp((lp & ENDSESSION_LOGOFF) ? ExitReason::kLogoff : ExitReason::kShutdown, 0);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            if (hwnd == g_main && (pos->flags & SWP_HIDEWINDOW)) RecheckPersistence();
            break;
        }
        case WM_ENTERMENULOOP:
            Scheduler().menuVisible = true;
            if (HMENU menu = GetMenu(hwnd))
                CheckMenuItem(menu, ID_FILE_PAUSE, MF_BYCOMMAND | (CurrentControl().isPaused ? MF_CHECKED : MF_UNCHECKED));
            break;
        case WM_EXITMENULOOP:
            Scheduler().menuVisible = false;
            break;
        case kMsgTrayIcon:
            OnTrayIcon(lp);
            return 0;
        case kMsgCommNotify:
            // Only the exact requests of another instance are honoured.
            if ((wp == kCommNotifyReload || wp == kCommNotifyReplace) && lp == 0)
                (void)ExitApp(wp == kCommNotifyReload ? ExitReason::kReload : ExitReason::kSingle, 0);
            return 0;
        case kMsgHotkey:
        case kMsgHookHotkey:
        case kMsgHotstring:
        case kMsgClipboardChange:
        case kMsgInputEnd:
        case kMsgMenuItem:
            TakeSendingLaunch(hwnd, msg, wp, lp);
            return 0;
        case WM_TIMER:
            if (wp == kMainTimerId) {
                if (!Scheduler().menuVisible) Pump(-1, PumpMode::kReturnDeferred);
                return 0;
            }
            if (wp == kInterruptibilityTimerId) {
                (void)IsInterruptible();
                return 0;
            }
            break;
        case WM_CLIPBOARDUPDATE:
            if (!ClipboardCallbacks().empty()) PostMessageW(hwnd, kMsgClipboardChange, 0, 0);
            return 0;
        case kMsgDialogShown:
            if (Extensions().dialogShown) Extensions().dialogShown(wp, lp);
            return 0;
        default:
            if (g_taskbarCreatedMessage && msg == g_taskbarCreatedMessage) {
                ReAddTrayIcon();
                return 0;
            }
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool RegisterMainClass(HINSTANCE inst) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = inst;
    wc.hIcon = HICON(LoadImageW(inst, MAKEINTRESOURCEW(IDI_MAIN), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                GetSystemMetrics(SM_CYICON), LR_SHARED));
    wc.hIconSm = HICON(LoadImageW(inst, MAKEINTRESOURCEW(IDI_MAIN), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassExW(&wc) != 0;
}

bool ForegroundIsTaskbarOrNone() {
    HWND fg = GetForegroundWindow();
    if (!fg) return true;
    wchar_t cls[32];
    if (!GetClassNameW(fg, cls, 32)) return false;
    return lstrcmpW(cls, L"Shell_TrayWnd") == 0;
}

}  // namespace

int g_layersNeedingMainTimer = 0;

HWND MainWindow() { return g_main; }
HWND MainPane() { return g_pane; }
HACCEL MainAccelerators() { return g_accel; }
uintptr_t MainWindowHandle() { return reinterpret_cast<uintptr_t>(g_main); }

bool AllowMainWindow() { return g_allowMainWindow; }
void SetAllowMainWindow(bool allow) {
    g_allowMainWindow = allow;
    UpdateViewMenuItems();
}

void EnsureMainTimer() {
    if (g_mainTimerExists || !g_main) return;
    g_mainTimerExists = SetTimer(g_main, kMainTimerId, kMainTimerPeriod, nullptr) != 0;
}

void KillMainTimerIfUnneeded() {
    if (!g_mainTimerExists || g_layersNeedingMainTimer > 0 || ScriptTimers().EnabledCount() > 0) return;
    if (Extensions().hasJoystickHotkeys && Extensions().hasJoystickHotkeys()) return;
    KillTimer(g_main, kMainTimerId);
    g_mainTimerExists = false;
}

void StartInterruptibilityTimer() {
    if (g_main) SetTimer(g_main, kInterruptibilityTimerId, kInterruptibilityTimerPeriod, nullptr);
}

bool CreateMainWindow() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    const String& title = g_script.fullPath;
    if (title.empty()) return false;
    if (!RegisterMainClass(inst)) {
        platform::MessageBoxForRuntime(nullptr, L"RegClass", nullptr, MB_OK);
        return false;
    }
    bool toolWindowFirst = ForegroundIsTaskbarOrNone();
    std::wstring wtitle = platform::WideZ(title);
    g_main = CreateWindowExW(toolWindowFirst ? WS_EX_TOOLWINDOW : 0, kMainWindowClass, wtitle.c_str(),
                             WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                             nullptr, inst, nullptr);
    if (!g_main) {
        platform::MessageBoxForRuntime(nullptr, L"CreateWindow", nullptr, MB_OK);
        return false;
    }
    g_taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");

    if (HMENU menu = GetMenu(g_main)) EnableMenuItem(menu, ID_FILE_EDITSCRIPT, MF_BYCOMMAND | MF_GRAYED);
    UpdateViewMenuItems();

    g_pane = CreateWindowExW(0, L"edit", nullptr,
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE, 0, 0, 0, 0,
                             g_main, HMENU(INT_PTR(kPaneId)), inst, nullptr);
    if (!g_pane) {
        platform::MessageBoxForRuntime(nullptr, L"CreateWindow", nullptr, MB_OK);
        DestroyWindow(g_main);
        g_main = nullptr;
        return false;
    }
    HDC dc = GetDC(nullptr);
    int height = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    g_paneFont = CreateFontW(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
    if (g_paneFont) SendMessageW(g_pane, WM_SETFONT, WPARAM(g_paneFont), 0);
    SendMessageW(g_pane, EM_LIMITTEXT, 0, 0);

    ShowWindow(g_main, SW_HIDE);
    ShowWindow(g_main, SW_HIDE);
    if (toolWindowFirst) {
        // Start-up is not over yet, so the minimise-then-hide this causes cannot end the script.
        ShowWindow(g_main, SW_MINIMIZE);
        SetWindowLongW(g_main, GWL_EXSTYLE, 0);
    }
    g_accel = LoadAcceleratorsW(inst, MAKEINTRESOURCEW(IDR_ACCELERATORS));

    if (!g_script.noTrayIcon) AddTrayIcon();

    ScriptTimers().SetEnabledObserver([](bool anyEnabled) {
        if (anyEnabled) EnsureMainTimer();
        else KillMainTimerIfUnneeded();
    });
    AddKeepAliveReason(MainWindowVisible);
    AddExitCleanup(DestroyMainWindow);
    return true;
}

}  // namespace tdw::app
