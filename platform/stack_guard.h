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
// Gives half of the margin to the exit sequence of a critical error, whose report is done by
// then, so that OnExit callbacks can still run after the recursion limit.
void OpenStackMarginForExit();

}  // namespace tdw::platform
