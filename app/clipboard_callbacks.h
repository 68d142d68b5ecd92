// The OnClipboardChange callbacks. The main window listens for clipboard changes while the
// list is not empty.
#pragma once
#include "app/callback_list.h"

namespace tdw::app {

CallbackList& ClipboardCallbacks();
// Called when the list goes from empty to non-empty and back (the Windows build registers
// the main window as a clipboard format listener).
void SetClipboardListening(bool on);

}  // namespace tdw::app
