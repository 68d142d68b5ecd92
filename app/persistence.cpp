#include "app/persistence.h"

#include <vector>

#include "app/clipboard_callbacks.h"
#include "app/script_timers.h"

namespace tdw::app {

namespace {
bool g_persistent = false;
std::vector<bool (*)()>& Reasons() {
    static std::vector<bool (*)()> reasons;
    return reasons;
}
}  // namespace

bool PersistentFlag() { return g_persistent; }

bool SetPersistentFlag(bool on) {
    bool old = g_persistent;
    g_persistent = on;
    return old;
}

void AddKeepAliveReason(bool (*isAlive)()) { Reasons().push_back(isAlive); }

bool IsPersistent() {
    if (g_persistent || ScriptTimers().EnabledCount() > 0 || !ClipboardCallbacks().empty()) return true;
    for (auto reason : Reasons())
        if (reason()) return true;
    return false;
}

}  // namespace tdw::app
