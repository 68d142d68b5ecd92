#include "app/clipboard_callbacks.h"

namespace tdw::app {

// No clipboard notifications natively.
void SetClipboardListening(bool) {}

}  // namespace tdw::app
