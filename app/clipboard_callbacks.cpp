/*
 * One list for the process, built on first use.
 */
#include "app/clipboard_callbacks.h"

namespace tdw::app {

CallbackList& ClipboardCallbacks() {
    static CallbackList list;
    return list;
}

}  // namespace tdw::app
