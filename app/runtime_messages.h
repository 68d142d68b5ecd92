// The window messages the runtime posts to itself. Any process can post them, so a
// handler never trusts a pointer taken from wParam or lParam: it looks the target up in
// the runtime's own lists by index, or ignores the message.
#pragma once

namespace tdw::app {

enum RuntimeMessage : unsigned {
    kMsgHotkey = 786,           // WM_HOTKEY: RegisterHotKey hotkeys, joystick polling
    kMsgHookHotkey = 1024,      // hook thread: hotkey id (variant+1 in the high word)
    kMsgHotstring = 1025,       // hook thread: hotstring index / end character
    kMsgMenuItem = 1026,        // main and Gui window procedures: lParam = menu item id
    kMsgDialogShown = 1027,     // MsgBox: lParam = time-out in ms
    kMsgTrayIcon = 1028,        // the tray icon's callback message (also its icon id)
    kMsgGuiEvent = 1044,
    kMsgClipboardChange = 1045,
    kMsgHookReserved1048 = 1048,  // used by the hook thread, kept free
    kMsgEvalHotIf = 1049,       // sent by the hook thread with a time-out
    kMsgHookReserved1050 = 1050,  // used by the hook thread, kept free
    kMsgInputEnd = 1051,
    kMsgInputKeyDown = 1052,
    kMsgInputChar = 1053,
    kMsgInputKeyUp = 1054,
    kMsgSetKeyHistory = 1055,   // main thread to hook thread
};

// WM_COMMNOTIFY (0x44) from another instance: wParam 1030 asks this one to exit for a
// reload, 1031 to make way for a replacement; lParam must be 0.
inline constexpr unsigned kMsgCommNotify = 0x44;
inline constexpr unsigned kCommNotifyReload = 1030;
inline constexpr unsigned kCommNotifyReplace = 1031;

// The messages that start pseudo-threads.
inline bool IsThreadLaunchMessage(unsigned msg) {
    return msg == kMsgHotkey || msg == kMsgHookHotkey || msg == kMsgHotstring || msg == kMsgMenuItem ||
           msg == kMsgGuiEvent || msg == kMsgClipboardChange || (msg >= kMsgInputEnd && msg <= kMsgInputKeyUp);
}

}  // namespace tdw::app
