// Turning window messages into queued Gui events and running their handlers as new
// pseudo-threads.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <vector>
#include "exec/value.h"
#include "gui/control_types_parse.h"

namespace tdw::gui {

class GuiType;
class GuiControlType;

// The runtime's message for a queued Gui event: event code in the low byte of wParam, a
// small state value in the second byte, the control index (or 11000) in the high word.
inline constexpr UINT kMsgGuiEvent = 1044;

// Data of events that carry more than one number.
struct EventPayload {
    int control = -1;  // the control concerned, for Gui-level ContextMenu and DropFiles
    int item = 0;
    bool rightClick = false;
    int x = 0, y = 0;
    HDROP drop = nullptr;
    String text;  // Link: the href or id
};

// Queues an event for the Gui window. `info` is the event's number (row, item, part…);
// `state` a second small value (-1..1 or 0/1); `payload` (owned by the message) for
// ContextMenu, DropFiles and Link clicks.
void PostGuiEvent(GuiType* gui, int controlIndex, GuiEvent e, LPARAM info, int state = 0,
                  EventPayload* payload = nullptr);

// Runs a queued event: resolves the Gui and control, starts a pseudo-thread and calls the
// handlers in order until one returns a value other than "". Called for kMsgGuiEvent;
// true when a pseudo-thread ran. What the message carries is released on every path.
bool HandleGuiEventMessage(HWND hwnd, WPARAM wParam, LPARAM lParam);

// Queues the OnCommand handlers of a control for a command notification code.
void PostCommandEvent(GuiControlType* ctrl, int code);
// Runs OnNotify handlers at once: the notification data is only valid during the message.
// Returns whether a handler returned a value, stored in `out` as the message's result.
bool RunNotifyHandlers(GuiControlType* ctrl, int code, LPARAM data, LRESULT& out);

// Keyboard messages for a Gui window or its controls: Tab, arrows, Enter on the default
// button and Escape go through the dialog manager. True when the message was consumed.
bool TranslateGuiKeyboardMessage(MSG* msg);

}  // namespace tdw::gui
