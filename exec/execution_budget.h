// A limit on the number of lines a run may start (for running many scripts in one process:
// fuzzing, tests). 0 means no limit. When it is spent, every line start ends its thread as
// Exit does.
#pragma once
#include <cstdint>

namespace tdw {

void SetExecutionBudget(uint64_t lines);
bool ExecutionBudgetSpent();
namespace detail {
extern bool g_budgetLimited;
extern uint64_t g_budgetLeft;
}  // namespace detail

// Takes one line from the budget; false when none is left. Inline: runs before every line.
inline bool TakeExecutionStep() {
    if (!detail::g_budgetLimited) return true;
    if (detail::g_budgetLeft == 0) return false;
    --detail::g_budgetLeft;
    return true;
}

}  // namespace tdw
