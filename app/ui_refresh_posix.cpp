#include "app/app_hooks.h"
#include "app/ui_refresh.h"

namespace tdw::app {

void RefreshPauseSuspendUi() {}
bool HasWindowsFacilities() { return false; }
void ReloadScript() {}
void ShowDiagnosticView(int) {}

}  // namespace tdw::app
