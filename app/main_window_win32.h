// The hidden main window (Windows only): its handles and the operations the pump, the
// tray icon and the built-in functions use.
#pragma once
#include <windows.h>

namespace tdw::app {

HWND MainWindow();
HWND MainPane();          // the read-only edit control with ID 1
HACCEL MainAccelerators();

enum class ViewKind { kWindow = 0, kLines = 1, kVariables = 2, kHotkeys = 3, kKeyHistory = 4, kRefresh = 5 };
// Shows a diagnostic view in the pane and brings the window up. From the menu nothing
// happens while A_AllowMainWindow is off (except a Refresh once a view was shown).
void ShowView(ViewKind kind, bool fromScript);

// The main timer (10 ms) exists while a script timer is enabled or a sleeping pump call
// needs it to return in time.
void EnsureMainTimer();
void KillMainTimerIfUnneeded();
extern int g_layersNeedingMainTimer;

// Menu and tray commands (65300.., 65400..).
void RunMainCommand(unsigned id);
// Toggles the pause state of the running thread and refreshes the tray icon.
void TogglePauseOfCurrentThread();

// Tray icon.
bool AddTrayIcon();
void RemoveTrayIcon();
void ReAddTrayIcon();      // after the taskbar restarted
void RefreshTrayIcon();    // paused/suspended state
extern UINT g_taskbarCreatedMessage;

// Dispatches a message to the message monitors; true when one returned a value, with the
// value in `result`. `fromQueue` gives the message's time stamp to A_EventInfo.
bool DispatchToMonitors(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time, bool fromQueue,
                        LRESULT& result);
// For window procedures (the main window's, the Gui windows'): offers a message that did not
// come through the pump's queue (a sent message) to the monitors. True when one returned a
// value; the window procedure then returns `result`.
bool MonitorSentMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Runs the clipboard callbacks for message 1045.
bool LaunchClipboardCallbacks();
// The thread-starting messages: resolves the target and runs the pseudo-thread.
bool LaunchFromMessage(const MSG& msg);

}  // namespace tdw::app
