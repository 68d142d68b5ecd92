/*
 * Measures stack use as the distance from an address recorded at the start down to a local of the
 * current call.
 */
#include "platform/stack_guard.h"

namespace tdw::platform {

namespace {
uintptr_t g_base = 0;
}

__attribute__((noinline)) void MarkStackBase() {
    char here;
    g_base = reinterpret_cast<uintptr_t>(&here);
}

__attribute__((noinline)) bool StackExhausted() {
    char here;
    uintptr_t now = reinterpret_cast<uintptr_t>(&here);
    return g_base != 0 && now < g_base && g_base - now > kScriptStackBudget;
}

}  // namespace tdw::platform
