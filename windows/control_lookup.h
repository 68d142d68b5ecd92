// Finding the control a control function acts on: a handle, a ClassNN ("Button2"), or
// text matched by the title match mode, among the descendants of the target window.
#pragma once
#include <windows.h>
#include "exec/value.h"

namespace tdw::windows {

// The descendant named by `control` (ClassNN first, then window text); null when none.
// Fail when a regular expression was bad (raised).
ExecResult FindControlIn(HWND window, StringView control, HWND& found);

// Control (at `controlAt`), then the window parameters from `windowAt` on. An omitted
// Control gives the window itself. Raises "Target window not found." or "Target control not
// found." and returns false when there is none. `window` receives the top window (the
// control's own top-level ancestor when the control was a handle).
bool ControlArg(ResultToken& result, Value** p, int count, int controlAt, int windowAt, HWND& control,
                HWND* window = nullptr);

}  // namespace tdw::windows
