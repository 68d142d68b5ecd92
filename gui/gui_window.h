// The window class TindlewickGUI and its window procedure.
#pragma once
#include <windows.h>

namespace tdw::gui {

class GuiType;

inline constexpr wchar_t kGuiClassName[] = L"TindlewickGUI";

// Registers the class once; false when the system refuses.
bool RegisterGuiWindowClass();
ATOM GuiWindowClassAtom();
// Creates the Gui's window (hidden, 0×0) with its current styles and owner.
HWND CreateGuiWindow(GuiType* gui, const wchar_t* title);

// The icons windows of the script use (the script's own icon).
HICON ScriptIcon(bool large);

}  // namespace tdw::gui
