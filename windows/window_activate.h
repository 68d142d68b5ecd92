// Bringing a window to the foreground, forcefully when the system refuses a plain request.
#pragma once
#include <windows.h>

namespace tdw::windows {

// The activated window (or the window it owns that came up instead), or null on failure.
HWND ActivateWindow(HWND target);

}  // namespace tdw::windows
