// The shared body of the script targets: an input is a script's bytes as the executable
// would carry them, and it goes through the runtime's own start-up (RunScript: decoding,
// loading, compiling, then the auto-execute section) in a child process (fuzz_child.h).
//
// The target gives a line budget. The executor's line hook counts the lines started, and
// the budget spent ends the run as a normal one; 0 ends it before the first line runs, so
// only loading and compiling are fuzzed. Waits do not wait (the pump runs what is due and
// returns), and the end of the process is the end of the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/message_pump.h"
#include "app/script_timers.h"
#include "app/startup.h"
#include "fuzz_child.h"

namespace tdw {
struct Line;
}

namespace fuzz {

inline uint64_t g_lineBudget = 0;
inline uint64_t g_lines = 0;

inline void RunScriptInput(const uint8_t* data, size_t size, uint64_t lineBudget) {
    g_lineBudget = lineBudget;
    g_lines = 0;
    ChildLimits limits;
    ChildRunner::Instance().Run(
        [&] {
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

void BeforeEachLine(const Line*) {
    if (fuzz::g_lines++ >= fuzz::g_lineBudget) fuzz::ChildRunner::Instance().Exit();
    if ((fuzz::g_lines & 63) == 0) RunDueTimers();
}

bool Pump(int, PumpMode mode) {
    if (mode == PumpMode::kIdle) fuzz::ChildRunner::Instance().Exit();  // waiting for good: done
    return RunDueTimers();
}

void CheckForEvents() { RunDueTimers(); }

[[noreturn]] void EndProcess(int) { fuzz::ChildRunner::Instance().Exit(); }

}  // namespace tdw::app
