// Blocks of memory described by objects: a Buffer gives its data and size directly; any
// other object is asked for its Ptr and then its Size property.
#pragma once
#include <cstddef>
#include <cstdint>
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw::lib {

// Addresses at or below this are never valid targets.
inline constexpr uintptr_t kLowestAddress = 0xFFFF;

enum class MemoryLookup {
    Ok,
    Invalid,  // Ptr or Size is not a usable number (negative, not numeric, out of range)
    Raised,   // reading a property raised an error (in `raised`)
};

MemoryLookup ObjectMemory(IObject* obj, uintptr_t& address, size_t& size, ExecResult& raised);

}  // namespace tdw::lib
