// Running lines: blocks, control flow, loops, Try/Catch/Finally, Throw, Switch and the
// plain expression and assignment lines.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

struct Line;

enum class ExecMode { UntilReturn, UntilBlockEnd, OneLine };

// Runs lines from `start`. `ret` receives the value of a Return. `jumpTo` is set when a Goto,
// a labelled Break/Continue or a jump leaves the lines this call runs.
ExecResult ExecLines(Line* start, ExecMode mode, Value* ret, Line*& jumpTo);

// Runs a thread's lines from the top (the auto-execute section or a label).
ExecResult ExecThread(Line* start);

}  // namespace tdw
