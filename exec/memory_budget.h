// A limit on the heap a run may use, for running many scripts in one process (fuzzing,
// tests). 0 means no limit. The runtime's growth points (new texts, Buffer sizes, Array
// capacity) and the start of every line ask CheckAllocation first; past the limit the
// allocation fails as a real heap exhaustion does (std::bad_alloc), so the script gets the
// same MemoryError "Out of memory." it would get from a full heap.
#pragma once
#include <cstddef>
#include <new>

namespace tdw {

// Bytes of heap in use right now, as the embedder counts them.
using HeapInUse = size_t (*)();

// Allocations fail once `inUse() + bytes` would pass `limit` (absolute, in bytes).
void SetMemoryBudget(size_t limit, HeapInUse inUse);
void ClearMemoryBudget();

namespace detail {
extern size_t g_memoryLimit;
extern bool g_memoryReserve;
[[noreturn]] void FailAllocation();
bool OverMemoryBudget(size_t bytes);
}  // namespace detail

// Throws std::bad_alloc when `bytes` more would pass the budget.
inline void CheckAllocation(size_t bytes) {
    if (detail::g_memoryLimit && !detail::g_memoryReserve && detail::OverMemoryBudget(bytes))
        detail::FailAllocation();
}

// The same for `count` items of `size` bytes (a product too large for size_t fails).
inline void CheckAllocation(size_t count, size_t size) {
    if (!detail::g_memoryLimit || detail::g_memoryReserve) return;
    if (size && count > ~size_t(0) / size) detail::FailAllocation();
    CheckAllocation(count * size);
}

// While one lives, the budget is not checked: reporting "Out of memory." needs a little
// memory of its own, as a real heap keeps a little after a large request fails.
class MemoryReserve {
public:
    MemoryReserve() : was_(detail::g_memoryReserve) { detail::g_memoryReserve = true; }
    ~MemoryReserve() { detail::g_memoryReserve = was_; }
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

private:
    bool was_;
};

}  // namespace tdw
