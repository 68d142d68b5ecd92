#include <windows.h>

#include "platform/last_chance.h"
#include "platform/stack_guard.h"

namespace tdw::platform {

namespace {
uintptr_t g_limit = 0;
// Room for reporting the error (message formatting, the console or a dialog) below the limit,
// above the bottom part the last-chance handler keeps back for itself.
constexpr uintptr_t kMargin = 160 * 1024 + kLastChanceStackReserve;

typedef VOID(WINAPI* GetLimitsFn)(PULONG_PTR, PULONG_PTR);
}  // namespace

__attribute__((noinline)) void MarkStackBase() {
    ULONG_PTR low = 0, high = 0;
    auto fn = reinterpret_cast<GetLimitsFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCurrentThreadStackLimits")));
    if (fn) {
        fn(&low, &high);
    } else {
        MEMORY_BASIC_INFORMATION mbi;
        char here;
        if (VirtualQuery(&here, &mbi, sizeof(mbi))) low = reinterpret_cast<ULONG_PTR>(mbi.AllocationBase);
    }
    g_limit = low ? uintptr_t(low) + kMargin : 0;
}

__attribute__((noinline)) bool StackExhausted() {
    char here;
    return g_limit != 0 && reinterpret_cast<uintptr_t>(&here) < g_limit;
}

void OpenStackMarginForExit() {
    if (g_limit > kMargin) g_limit -= kMargin / 2;
}

}  // namespace tdw::platform
