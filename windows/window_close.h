// Closing windows politely (WM_CLOSE) or by force (the owning process is terminated when
// the window does not answer).
#pragma once
#include <windows.h>

namespace tdw::windows {

// Then waits up to waitMs (through the pump) for the window to go away.
void CloseWindow(bool kill, HWND hwnd, int waitMs);

}  // namespace tdw::windows
