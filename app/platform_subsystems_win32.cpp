// The Windows-only subsystems that plug into the object model and the pump at start-up.
#include <windows.h>
#include <ole2.h>

#include "app/app_hooks.h"
#include "gui/gui_init.h"
#include "interop/com_functions.h"
#include "lib/clipboard.h"

namespace tdw::app {

void InitPlatformSubsystems() {
    // COM objects, ActiveX controls and WinHTTP all run on the script's thread (STA).
    OleInitialize(nullptr);
    InstallComClasses();
    lib::InstallClipboard();
    gui::InitGuiSubsystem();
}

}  // namespace tdw::app
