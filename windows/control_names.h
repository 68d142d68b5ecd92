// The ClassNN names of controls: the class name followed by the control's number among the
// window's descendants of that class, in the order EnumChildWindows delivers them.
#pragma once
#include <windows.h>
#include <vector>
#include "exec/text.h"

namespace tdw::windows {

// Every descendant of the window, children of children included.
std::vector<HWND> Descendants(HWND window);
// The ClassNN of a control within the window; empty when it is not a descendant.
String ClassNNOf(HWND window, HWND control);
// The ClassNN of every descendant, in enumeration order.
std::vector<String> AllClassNNs(HWND window, const std::vector<HWND>& descendants);

}  // namespace tdw::windows
