// Deep script recursion is stopped before the machine stack runs out: the runtime knows how
// much stack the script thread has left and reports the recursion limit instead of crashing.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tdw::platform {

// Records the stack position and limit of the script thread (call at its start).
void MarkStackBase();
// True when less than a safety margin of stack is left.
bool StackExhausted();

}  // namespace tdw::platform
