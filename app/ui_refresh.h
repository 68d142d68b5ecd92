// Keeps the tray icon and the menu check marks in step with the pause and suspend state.
#pragma once

namespace tdw::app {

void RefreshPauseSuspendUi();

}  // namespace tdw::app
