// What the start-up sequence and the line loop call in the application layer. The native
// build gives the Windows-only steps plain bodies.
#pragma once
#include <cstdint>
#include "exec/exec_result.h"

namespace tdw {
struct Line;
}

namespace tdw::app {

// Right after the object model exists, before loading: brings up the Windows-only
// subsystems that extend it (OLE on this thread, the COM classes, the Gui classes and their
// hooks into the pump). Nothing natively.
void InitPlatformSubsystems();

enum class SingleInstanceOutcome { kContinue, kExitQuietly, kFail };

// After loading: enforces #SingleInstance (and /restart, /force) against another running
// instance of the same script. kExitQuietly ends with code 0, kFail with code 2.
SingleInstanceOutcome CheckSingleInstance();

// Creates the hidden main window, its diagnostic pane and the tray icon. False fails
// start-up (code 2).
bool CreateMainWindow();

// Runs the auto-execute section as the first pseudo-thread, then exits when nothing keeps
// the script alive (reason "Exit", or "Error" with code 2 when the section failed), else
// waits for events for good. `runSection` executes the script from its first line and
// returns Fail when the section ended with an unhandled error. Returns only on failure to
// allocate the thread stack (2) or if the pump ever returns (0).
using SectionRunner = ExecResult (*)();
int RunAutoExecute(SectionRunner runSection);

// Per-line bookkeeping before each line: BeforeEachLine in app/line_check.h.

// A_AllowMainWindow (off by default): whether the menu and tray may show the main window.
bool AllowMainWindow();
void SetAllowMainWindow(bool allow);

// The main window's handle as an integer (A_ScriptHwnd); 0 natively.
uintptr_t MainWindowHandle();

// A_IsPaused: the thread beneath the current one is paused.
bool UnderlyingThreadPaused();
// A_IsSuspended, and Suspend.
bool HotkeysSuspended();
void SetHotkeysSuspended(bool on);

// Runs the executable again with /restart; the new instance then asks this one to exit.
void ReloadScript();
// Shows a diagnostic view at the script's request: 1 lines, 2 variables, 3 hotkeys,
// 4 key history.
void ShowDiagnosticView(int kind);

// False on the native runner: window messages, the clipboard, the main window and its
// views do not exist there.
bool HasWindowsFacilities();

}  // namespace tdw::app
