// Deep script recursion is stopped before the machine stack runs out: the runtime measures
// how much stack the script thread has used and reports the recursion limit instead of
// crashing. The budget is the same on every target (the Windows executable reserves 4 MB).
#pragma once
#include <cstddef>
#include <cstdint>

namespace tdw::platform {

inline constexpr size_t kScriptStackBudget = 3 * 1024 * 1024 + 512 * 1024;

// Records the stack position at the start of the script thread.
void MarkStackBase();
// True when the current stack depth exceeds the budget.
bool StackExhausted();

}  // namespace tdw::platform
