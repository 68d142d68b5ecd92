// Bringing the Gui subsystem up at start-up (Windows only).
#pragma once

namespace tdw::gui {

// Builds the Gui class family, plugs the Gui event launcher and keyboard navigation into
// the message pump, and registers "a Gui window is visible" as a reason to keep running.
// Call once after the object model is initialised, before the script runs.
void InitGuiSubsystem();

}  // namespace tdw::gui
