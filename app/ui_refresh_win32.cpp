#include <windows.h>

#include "app/app_hooks.h"
#include "app/interruption.h"
#include "app/main_window_win32.h"
#include "app/ui_refresh.h"
#include "resources/resource_ids.h"

namespace tdw::app {

void RefreshPauseSuspendUi() {
    if (HWND main = MainWindow())
        if (HMENU menu = GetMenu(main))
            CheckMenuItem(menu, ID_FILE_SUSPEND, MF_BYCOMMAND | (Scheduler().suspended ? MF_CHECKED : MF_UNCHECKED));
    RefreshTrayIcon();
}

bool HasWindowsFacilities() { return true; }

}  // namespace tdw::app
