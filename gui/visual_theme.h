// Turning the visual theme of a control off and on (the Theme option).
#pragma once
#include <windows.h>

namespace tdw::gui {

void DisableTheme(HWND hwnd);
void EnableTheme(HWND hwnd);

}  // namespace tdw::gui
