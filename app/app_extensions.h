// Where the other subsystems plug into the pump and the main window. Each field is set by
// the subsystem that owns it (hotkeys, menus, Gui, MsgBox, InputHook) and left null until
// that subsystem exists; the app layer then does the plain thing (discard the message,
// show nothing).
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::app {

struct AppExtensions {
    // Resolves a thread-starting message (runtime_messages.h) and runs its pseudo-thread.
    // Returns true when a thread ran. The launcher releases whatever the message carries
    // on every path that does not launch. Indexed by message - 1024 for 1024..1054; the
    // hotkey launcher also gets WM_HOTKEY.
    bool (*launchHotkey)(unsigned msg, uintptr_t wParam, intptr_t lParam) = nullptr;   // 786, 1024
    bool (*launchHotstring)(uintptr_t wParam, intptr_t lParam) = nullptr;             // 1025
    bool (*launchMenuItem)(uintptr_t hwnd, intptr_t itemId) = nullptr;                // 1026
    bool (*launchGuiEvent)(uintptr_t hwnd, uintptr_t wParam, intptr_t lParam) = nullptr;  // 1044
    bool (*launchInputHook)(unsigned msg, uintptr_t wParam, intptr_t lParam) = nullptr;   // 1051..1054

    // Keyboard messages (256..265) for a Gui window: its accelerators, keyboard navigation
    // and IsDialogMessage. `msg` is a MSG*; true when consumed.
    bool (*guiKeyboardMessage)(void* msg) = nullptr;
    // Joystick hotkeys: polled at pump entry and on each main-timer tick.
    bool (*hasJoystickHotkeys)() = nullptr;
    void (*pollJoysticks)() = nullptr;
    // The journal playback hook went away (WM_CANCELJOURNAL).
    void (*journalCancelled)() = nullptr;
    // A file-selection dialog of the program is open (the pump then keeps mouse messages).
    bool (*fileDialogOpen)() = nullptr;
    // MsgBox time-out request (1027) reaching the main window.
    void (*dialogShown)(uintptr_t wParam, intptr_t lParam) = nullptr;
    // Whether a command id belongs to a script menu item.
    bool (*isScriptMenuItem)(unsigned id) = nullptr;
    // Tray icon mouse notification (1028): true when the tray menu handled it.
    bool (*trayIconMouse)(unsigned mouseMessage) = nullptr;
    // Suspend was toggled: re-arm the hotkeys.
    void (*suspendChanged)() = nullptr;
    // Clear every hotkey variant's run-again flag (Pause without a parameter).
    void (*clearHotkeyRunAgain)() = nullptr;

    // Diagnostic views.
    String (*hotkeyList)() = nullptr;
    String (*keyHistoryText)() = nullptr;
    bool (*keyHistoryEnabled)() = nullptr;
    // KeyHistory with a size: resizes the key history (0 turns it off).
    void (*setKeyHistorySize)(int64_t size) = nullptr;
    bool (*keyboardHookActive)() = nullptr;
    bool (*mouseHookActive)() = nullptr;
};

AppExtensions& Extensions();

}  // namespace tdw::app
