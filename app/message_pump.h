// The message pump: the one routine through which the program waits, sleeps and dispatches
// events, and in which new pseudo-threads start. The Windows build waits in the thread's
// message queue; the native build has no window messages and runs script timers from a
// plain wait loop with the same timing rules.
#pragma once

namespace tdw::app {

// A duration meaning "10 ms, but return as soon as nothing is waiting".
inline constexpr int kDurationUnspecified = -2147483345;

enum class PumpMode {
    kIdle = 0,           // wait for events for good (never returns)
    kReturn = 1,         // return after the duration / after what is waiting
    kReturnDeferred = 2, // as kReturn, entered from inside a foreign modal loop
};

// duration > 0: at least that long while processing events; 0: what is waiting, yielding
// the processor once when nothing is; -1: what is waiting. Returns true when at least one
// pseudo-thread was started during the call.
bool Pump(int duration, PumpMode mode);

// The periodic check of the line loop: runs the pump briefly when an event is waiting.
void CheckForEvents();

}  // namespace tdw::app
