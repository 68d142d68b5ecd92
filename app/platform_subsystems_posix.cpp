#include "app/app_hooks.h"
#include "lib/clipboard.h"

namespace tdw::app {

// COM and the Gui exist only on Windows; ClipboardAll (copies of data) and the clipboard
// errors of A_Clipboard are installed on every build.
void InitPlatformSubsystems() { lib::InstallClipboard(); }

}  // namespace tdw::app
