// Message monitors (OnMessage): callbacks watching a message number, in call order. Several
// monitors may watch one message; each may run in up to maxThreads threads at once.
#pragma once
#include <cstdint>
#include "app/callback_list.h"

namespace tdw::app {

CallbackList& MessageMonitors();

// Adds, updates or removes the monitor of (message, callback). maxThreads: omitted keeps an
// existing monitor's maximum (1 for a new one); negative puts a new monitor in front of
// the others; 0 removes; magnitudes of 256 and more mean 255.
void SetMessageMonitor(uint32_t message, IObject* callback, bool maxGiven, int64_t maxThreads);

}  // namespace tdw::app
