// A limit on the number of lines a run may start (for running many scripts in one process:
// fuzzing, tests). 0 means no limit. When it is spent, every line start ends its thread as
// Exit does.
#pragma once
#include <cstdint>

namespace tdw {

void SetExecutionBudget(uint64_t lines);
bool ExecutionBudgetSpent();
// Takes one line from the budget; false when none is left.
bool TakeExecutionStep();

}  // namespace tdw
