// The body of the script_run target: an input is a script's bytes as the executable
// would carry them, and it goes through the runtime's own start-up (RunScript: decoding,
// loading, compiling, then the auto-execute section) in a child process (fuzz_child.h).
//
// The target gives a line budget, which the executor checks (SetExecutionBudget): once it is
// spent every thread ends as by Exit, and the run ends as a normal one. Waits do not wait
// (the pump runs what is due and returns), and the end of the process is the end of the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/message_pump.h"
#include "app/script_timers.h"
#include "app/startup.h"
#include "exec/execution_budget.h"
#include "fuzz_child.h"

namespace fuzz {

inline void RunScriptInput(const uint8_t* data, size_t size, uint64_t lineBudget) {
    ChildLimits limits;
    ChildRunner::Instance().Run(
        [&] {
            tdw::SetExecutionBudget(lineBudget);
            tdw::StartupInfo info;
            info.exePath = u"/fuzz.tdw";
            info.initialWorkingDir = u"/";
            info.words = {u"first", u"第二"};
            (void)tdw::RunScript(std::string_view(reinterpret_cast<const char*>(data), size), info);
        },
        limits);
}

}  // namespace fuzz

// The engine's hooks, replaced for the child (these definitions take the place of the
// engine's own at link time).
namespace tdw::app {

bool Pump(int, PumpMode mode) {
    if (mode == PumpMode::kIdle) fuzz::ChildRunner::Instance().Exit();  // waiting for good: done
    return RunDueTimers();
}

void CheckForEvents() { RunDueTimers(); }

[[noreturn]] void EndProcess(int) { fuzz::ChildRunner::Instance().Exit(); }

}  // namespace tdw::app
