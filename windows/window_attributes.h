// Reading what window matching compares: titles, classes, owning processes, child text,
// and whether a window counts as visible or hung.
#pragma once
#include <windows.h>
#include "exec/text.h"

namespace tdw::windows {

inline constexpr int kMaxTitleLength = 32767;
inline constexpr int kMaxClassLength = 256;

String WindowTitle(HWND hwnd);
String WindowClass(HWND hwnd);
DWORD WindowProcessId(HWND hwnd);
// The full path of a process's executable; empty when the process cannot be opened.
String ProcessPath(DWORD pid);
// The file-name part of a path.
StringView FileNameOf(StringView path);

bool IsChildWindow(HWND hwnd);
// The desktop window manager hides the window although it has WS_VISIBLE (another virtual
// desktop, a suspended app).
bool IsCloaked(HWND hwnd);
// Counts for a search: visible and not cloaked, or hidden windows are being detected.
bool PassesVisibilityRule(HWND hwnd, bool detectHidden);
// A window of this program's Gui (hidden ones stay reachable as the last found window).
bool IsOwnGuiWindow(HWND hwnd);
bool IsWindowHung(HWND hwnd);
// A window of another thread that has stopped answering messages.
bool IsForeignAndHung(HWND hwnd);

// The text of a control: GetWindowTextW when `fast`, else WM_GETTEXT with a time-out
// (trailing NULs trimmed). Empty for a hung window.
String ControlText(HWND hwnd, bool fast);

}  // namespace tdw::windows
