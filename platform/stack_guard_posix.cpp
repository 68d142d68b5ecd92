/*
 * Turns the stack's soft limit into a lowest permitted address, against which the address of a
 * local is compared; the stack is taken to grow downwards.
 */
#include <sys/resource.h>

#include "platform/stack_guard.h"

namespace tdw::platform {

namespace {
uintptr_t g_limit = 0;
constexpr size_t kMargin = 256 * 1024;
constexpr size_t kMaxUsed = 8 * 1024 * 1024;
}  // namespace

__attribute__((noinline)) void MarkStackBase() {
    char here;
    uintptr_t base = reinterpret_cast<uintptr_t>(&here);
    struct rlimit rl;
    size_t size = kMaxUsed;
    if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < size) size = rl.rlim_cur;
    // An 8 MiB stack puts the limit 7.75 MiB below base; at 512 KiB or less the check is switched
    // off.
    g_limit = size > kMargin * 2 ? base - (size - kMargin) : 0;
}

__attribute__((noinline)) bool StackExhausted() {
    char here;
    return g_limit != 0 && reinterpret_cast<uintptr_t>(&here) < g_limit;
}

void OpenStackMarginForExit() {
    if (g_limit > kMargin) g_limit -= kMargin / 2;
}

}  // namespace tdw::platform
