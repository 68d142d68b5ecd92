// What keeps a script running after the auto-execute section and after its last thread:
// the Persistent switch, enabled timers, clipboard callbacks, and whatever the other
// subsystems register (hotkeys, hotstrings, visible windows, active InputHooks).
#pragma once

namespace tdw::app {

bool PersistentFlag();
// Sets the Persistent switch and returns the previous setting.
bool SetPersistentFlag(bool on);

// A subsystem's own reason to stay alive, asked each time persistence is decided.
void AddKeepAliveReason(bool (*isAlive)());

bool IsPersistent();

// RecheckPersistence (after a window is hidden or destroyed) is in app/thread_launch.h.

}  // namespace tdw::app
