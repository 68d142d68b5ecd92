/*
 * Keeps the line budget's limited flag apart from its counter, so a spent budget differs from no
 * limit.
 */
#include "exec/execution_budget.h"

namespace tdw {

namespace detail {
bool g_budgetLimited = false;
uint64_t g_budgetLeft = 0;
}  // namespace detail

void SetExecutionBudget(uint64_t lines) {
    detail::g_budgetLimited = lines != 0;
    detail::g_budgetLeft = lines;
}

bool ExecutionBudgetSpent() { return detail::g_budgetLimited && detail::g_budgetLeft == 0; }

}  // namespace tdw
