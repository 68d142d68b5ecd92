// The tray icon: added at start-up unless #NoTrayIcon, re-added when the taskbar restarts,
// and switched to the paused/suspended icons as the state changes.
#include <windows.h>
#include <shellapi.h>

#include "app/interruption.h"
#include "app/main_window_win32.h"
#include "app/runtime_messages.h"
#include "app/thread_stack.h"
#include "loader/script.h"
#include "resources/resource_ids.h"

namespace tdw::app {

UINT g_taskbarCreatedMessage = 0;

namespace {

constexpr UINT kTrayIconId = kMsgTrayIcon;
constexpr int kIconSuspended = 206;
constexpr int kIconPaused = 207;
constexpr int kIconPausedSuspended = 208;

bool g_trayIconAdded = false;
int g_shownIcon = 0;

HICON LoadSmallIcon(int id) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    HICON icon = HICON(LoadImageW(inst, MAKEINTRESOURCEW(id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (!icon && id != IDI_MAIN) icon = LoadSmallIcon(IDI_MAIN);
    return icon;
}

int WantedIcon() {
    bool paused = CurrentControl().isPaused;
    bool suspended = Scheduler().suspended;
    if (paused && suspended) return kIconPausedSuspended;
    if (paused) return kIconPaused;
    if (suspended) return kIconSuspended;
    return IDI_MAIN;
}

NOTIFYICONDATAW IconData(int icon) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = MainWindow();
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kMsgTrayIcon;
    nid.hIcon = LoadSmallIcon(icon);
    const String& name = g_script.name;
    size_t n = name.size() < 127 ? name.size() : 127;
    for (size_t i = 0; i < n; ++i) nid.szTip[i] = wchar_t(name[i]);
    nid.szTip[n] = 0;
    return nid;
}

void TrayIconChanged() { RefreshTrayIcon(); }

}  // namespace

bool AddTrayIcon() {
    if (!MainWindow()) return false;
    g_shownIcon = WantedIcon();
    NOTIFYICONDATAW nid = IconData(g_shownIcon);
    g_trayIconAdded = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
    if (g_trayIconAdded) SetThreadStateObserver(TrayIconChanged);
    return g_trayIconAdded;
}

void RemoveTrayIcon() {
    if (!g_trayIconAdded) return;
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = MainWindow();
    nid.uID = kTrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &nid);
    g_trayIconAdded = false;
}

void ReAddTrayIcon() {
    if (g_script.noTrayIcon || !MainWindow()) return;
    NOTIFYICONDATAW nid = IconData(g_shownIcon ? g_shownIcon : IDI_MAIN);
    if (Shell_NotifyIconW(NIM_ADD, &nid) || Shell_NotifyIconW(NIM_MODIFY, &nid)) {
        g_trayIconAdded = true;
        SetThreadStateObserver(TrayIconChanged);
    }
}

void RefreshTrayIcon() {
    if (!g_trayIconAdded) return;
    int wanted = WantedIcon();
    if (wanted == g_shownIcon) return;
    NOTIFYICONDATAW nid = IconData(wanted);
    nid.uFlags = NIF_ICON;
    if (Shell_NotifyIconW(NIM_MODIFY, &nid)) g_shownIcon = wanted;
}

}  // namespace tdw::app
