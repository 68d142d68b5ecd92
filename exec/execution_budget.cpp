#include "exec/execution_budget.h"

namespace tdw {

namespace {
bool g_limited = false;
uint64_t g_left = 0;
}  // namespace

void SetExecutionBudget(uint64_t lines) {
    g_limited = lines != 0;
    g_left = lines;
}

bool ExecutionBudgetSpent() { return g_limited && g_left == 0; }

bool TakeExecutionStep() {
    if (!g_limited) return true;
    if (g_left == 0) return false;
    --g_left;
    return true;
}

}  // namespace tdw
