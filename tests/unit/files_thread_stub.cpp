// Test build of the thread record: one static record, for routines that read the thread's
// settings and A_LastError. Weak, so the application's definitions win when linked.
#include "exec/thread_state.h"

namespace tdw {

namespace app::detail {
__attribute__((weak)) ThreadRecord* g_currentRecord = nullptr;
}  // namespace app::detail

__attribute__((weak)) ThreadRecord& CurrentThreadSlow() {
    static ThreadRecord record;
    return record;
}

__attribute__((weak)) ThreadSettings& DefaultThreadSettings() {
    static ThreadSettings settings;
    return settings;
}

}  // namespace tdw
