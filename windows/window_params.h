// Reading window parameters from a built-in call and finding the window a command acts
// on, with the "Target window not found." error and the window delay that follows.
#pragma once
#include <windows.h>
#include "exec/value.h"
#include "windows/window_search.h"

namespace tdw::windows {

// A value as a window handle: an integer, or an object's Hwnd property. `isHandle` is false
// for any other value. Fail when reading the property raised an error.
ExecResult HandleOf(const Value& v, bool& isHandle, HWND& hwnd);

// The four window parameters at the given positions (-1: not taken by this function).
ExecResult ReadWindowParams(Value** p, int count, int titleAt, int textAt, int excludeTitleAt, int excludeTextAt,
                            WindowParams& out);
// The usual layout: WinTitle, WinText, ExcludeTitle, ExcludeText from `first` on.
inline ExecResult ReadWindowParams(Value** p, int count, int first, WindowParams& out) {
    return ReadWindowParams(p, count, first, first + 1, first + 2, first + 3, out);
}

// The window of a command: the handle form must be a window, otherwise WinExist with the
// thread's settings (leaving the last found window alone unless asked). Raises
// "Target window not found." and returns false when there is none.
bool FindTargetWindow(ResultToken& result, const WindowParams& params, HWND& hwnd, bool detectHidden = false,
                      bool updateLastFound = false);
// Reads the parameters and finds the window in one step.
bool TargetWindowArg(ResultToken& result, Value** p, int count, int first, HWND& hwnd);

void RaiseWindowNotFound(ResultToken& result);
void RaiseControlNotFound(ResultToken& result);
// OSError for GetLastError() (also stored in A_LastError).
void RaiseLastOSError(ResultToken& result);

// Waits the thread's window delay (or control delay) through the message pump.
void ApplyWinDelay();
void ApplyControlDelay();
void SleepThroughPump(int ms);

// Reads an integer argument; false after raising the type error.
bool IntArg(ResultToken& result, Value** p, int count, int index, int64_t& out);
// The text of an argument (omitted: empty); false after raising the type error.
bool StrArg(ResultToken& result, Value** p, int count, int index, String& out);

}  // namespace tdw::windows
