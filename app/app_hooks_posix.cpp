// The native runner has no other instances to talk to, no main window and no tray icon.
#include "app/app_hooks.h"
#include "app/main_window_timers.h"

namespace tdw::app {

namespace {
bool g_allowMainWindow = false;
}

SingleInstanceOutcome CheckSingleInstance() { return SingleInstanceOutcome::kContinue; }
bool CreateMainWindow() { return true; }
void StartInterruptibilityTimer() {}
bool AllowMainWindow() { return g_allowMainWindow; }
void SetAllowMainWindow(bool allow) { g_allowMainWindow = allow; }
uintptr_t MainWindowHandle() { return 0; }

}  // namespace tdw::app
