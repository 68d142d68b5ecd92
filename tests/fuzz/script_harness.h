// The body of the script_run target: an input is a script's bytes as the executable
// would carry them, and it goes through the runtime's own start-up (RunScript: decoding,
// loading, compiling, then the auto-execute section) in a long-lived sandboxed worker
// (fuzz_worker.h) that puts the runtime back to its start state after every input.
//
// The target gives a line budget and a memory budget, which the executor checks
// (SetExecutionBudget, SetMemoryBudget): once the lines are spent every thread ends as by
// Exit, and the run ends as a normal one; an allocation past the memory budget fails as on
// a full heap, so the script gets MemoryError. Waits do not wait (the pump runs what is due
// and returns), and the end of the process is the end of the run.
#pragma once
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/app_hooks.h"
#include "app/app_reset.h"
#include "app/message_pump.h"
#include "app/script_timers.h"
#include "app/startup.h"
#include "exec/core_reset.h"
#include "exec/execution_budget.h"
#include "exec/memory_budget.h"
#include "exec/object_hooks.h"
#include "fuzz_worker.h"
#include "objects/builtin_classes.h"
#include "objects/object.h"

namespace fuzz {

namespace script_detail {
inline uint64_t g_lineBudget = 0;
inline constexpr size_t kMemoryBudget = size_t(256) << 20;  // bytes one run may add to the heap

inline size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }

inline void RunOne(const uint8_t* data, size_t size) {
    tdw::SetExecutionBudget(g_lineBudget);
    tdw::SetMemoryBudget(HeapInUse() + kMemoryBudget, HeapInUse);
    tdw::StartupInfo info;
    info.exePath = u"/fuzz.tdw";
    info.initialWorkingDir = u"/";
    info.words = {u"first", u"第二"};
    (void)tdw::RunScript(std::string_view(reinterpret_cast<const char*>(data), size), info);
}

inline void Reset() {
    tdw::ClearMemoryBudget();
    // No line of the old script runs while its values are released (a __Delete that starts
    // one ends its thread at once).
    tdw::SetExecutionBudget(1);
    (void)tdw::TakeExecutionStep();
    tdw::app::ResetAppForNextScript();
    tdw::ResetCoreForNextScript();
}

// The built-in classes and prototypes, one number per object: a script may add to or
// change them (Array.Prototype.DefineProp, a new base), which no reset undoes.
inline uint64_t ObjectFingerprint(tdw::Object* o) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t x) { h = (h ^ x) * 1099511628211ull; };
    if (!o) return 0;
    mix(uintptr_t(o->Base()));
    mix(o->Flags());
    const tdw::PropertyList& props = o->Props();
    mix(props.Count());
    for (size_t k = 0; k < props.Count(); ++k) {
        const tdw::PropEntry& e = props.At(k);
        for (char16_t c : e.name) mix(c);
        if (e.prop) {
            mix(uintptr_t(e.prop->get));
            mix(uintptr_t(e.prop->set));
            mix(uintptr_t(e.prop->call));
            continue;
        }
        const tdw::Value& v = e.value;
        mix(uint64_t(v.kind()));
        if (v.IsObject()) mix(uintptr_t(v.object()));
        else if (v.IsString())
            for (char16_t c : v.text()) mix(c);
        else if (v.IsInteger()) mix(uint64_t(v.integer()));
    }
    return h;
}

inline constexpr int kClassCount = int(tdw::BuiltInClass::Count);
inline uint64_t g_startFingerprints[2 * kClassCount];

inline void TakeFingerprints(uint64_t* out) {
    for (int i = 0; i < kClassCount; ++i) {
        out[2 * i] = ObjectFingerprint(tdw::detail::g_protos[i]);
        out[2 * i + 1] = ObjectFingerprint(tdw::detail::g_classes[i]);
    }
}

inline bool Pristine() {
    uint64_t now[2 * kClassCount];
    TakeFingerprints(now);
    bool same = true;
    for (int i = 0; i < 2 * kClassCount; ++i) {
        if (now[i] == g_startFingerprints[i]) continue;
        same = false;
        if (std::getenv("TDW_FUZZ_WORKER_DEBUG"))
            dprintf(Sandbox::Instance().reportFd(), "fuzz worker: the %s of built-in class %d changed\n", i % 2 ? "class" : "prototype", i / 2);
    }
    return same;
}
}  // namespace script_detail

// Once, before fuzzing.
inline void SetUpScriptRuns(uint64_t lineBudget) {
    script_detail::g_lineBudget = lineBudget;
    // What RunScript sets up once per process, done here so that the fingerprint of the
    // start state includes it.
    tdw::InitObjectModel();
    tdw::InstallObjectHooks();
    tdw::app::InitPlatformSubsystems();
    script_detail::TakeFingerprints(script_detail::g_startFingerprints);
    WorkerRunner::Instance().Configure(script_detail::RunOne, script_detail::Reset, script_detail::Pristine, 10000);
}

inline void RunScriptInput(const uint8_t* data, size_t size) { WorkerRunner::Instance().Run(data, size); }

}  // namespace fuzz

// The engine's hooks, replaced for the worker (these definitions take the place of the
// engine's own at link time).
namespace tdw::app {

bool Pump(int, PumpMode mode) {
    if (mode == PumpMode::kIdle) fuzz::WorkerRunner::Instance().EndRun();  // waiting for good: done
    return RunDueTimers();
}

void CheckForEvents() { RunDueTimers(); }

[[noreturn]] void EndProcess(int) { fuzz::WorkerRunner::Instance().EndRun(); }

}  // namespace tdw::app
