#include "app/message_monitors.h"

namespace tdw::app {

CallbackList& MessageMonitors() {
    static CallbackList list;
    return list;
}

void SetMessageMonitor(uint32_t message, IObject* callback, bool maxGiven, int64_t maxThreads) {
    CallbackList& list = MessageMonitors();
    long existing = list.Find(callback, message);
    if (maxGiven && maxThreads == 0) {
        if (existing >= 0) list.Remove(size_t(existing));
        return;
    }
    bool front = maxGiven && maxThreads < 0;
    uint64_t magnitude = maxThreads < 0 ? uint64_t(0) - uint64_t(maxThreads) : uint64_t(maxThreads);
    uint8_t max = magnitude >= 255 ? 255 : uint8_t(magnitude);
    if (existing >= 0) {
        if (maxGiven) list.at(size_t(existing)).maxThreads = max;
        return;
    }
    CallbackList::Entry e;
    e.callback = callback;
    e.message = message;
    e.maxThreads = maxGiven ? max : 1;
    if (front) list.Insert(0, e);
    else list.Append(e);
}

}  // namespace tdw::app
