// Run, RunWait and RunAs, in the calling convention of the built-in function table.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

// Run(Target [, WorkingDir, Options, &OutputVarPID]): returns an empty string.
void FnRun(ResultToken& result, Value** params, int count, int id);
// RunWait: the same, then waits for the process and returns its exit code (empty when the
// shell gave no process to wait for).
void FnRunWait(ResultToken& result, Value** params, int count, int id);
// RunAs([User, Password, Domain]): sets the credentials later launches use; no arguments
// (or all empty) go back to the script's own.
void FnRunAs(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
