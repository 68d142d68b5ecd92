// Argument forms shared by the window and control setters.
#pragma once
#include <windows.h>
#include "exec/value.h"

namespace tdw::windows {

// A style argument: a number sets it, "+n" adds, "-n" removes, "^n" toggles.
bool ParseStyleChange(const Value& v, LONG current, LONG& out);
// 1 (or "On") on, 0 ("Off") off, -1 ("Toggle") toggle; omitted is -1.
bool ParseOnOffToggle(Value** p, int count, int index, int& out);

}  // namespace tdw::windows
