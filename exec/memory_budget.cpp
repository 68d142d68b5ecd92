#include "exec/memory_budget.h"

namespace tdw {

namespace detail {
size_t g_memoryLimit = 0;
bool g_memoryReserve = false;
namespace {
HeapInUse g_inUse = nullptr;
}

bool OverMemoryBudget(size_t bytes) {
    if (bytes > g_memoryLimit) return true;
    return g_inUse && g_inUse() > g_memoryLimit - bytes;
}

void FailAllocation() { throw std::bad_alloc(); }
}  // namespace detail

void SetMemoryBudget(size_t limit, HeapInUse inUse) {
    detail::g_memoryLimit = limit;
    detail::g_inUse = inUse;
}

void ClearMemoryBudget() {
    SetMemoryBudget(0, nullptr);
    detail::g_memoryReserve = false;  // a reserve of an abandoned run ends with it
}

}  // namespace tdw
