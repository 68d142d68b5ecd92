// Fuzzing through the engine in one process: the engine runs a driver script whose
// auto-execute section calls FuzzRun(FuzzOne), a built-in function provided here; FuzzRun
// hands control to libFuzzer, which then calls the script function FuzzOne once per input
// with the arguments the target makes from it. The driver's FuzzOne catches what the code
// under test throws; a crash, a sanitizer report or a leak is a finding, and so is a call
// that spends its line budget (the executor counts the lines started), which means a hang.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "exec/execution_budget.h"
#include "exec/value.h"
#include "exec/var.h"
#include "loader/scopes.h"
#include "objects/builtin_classes.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "script_text.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t*, size_t));

namespace fuzz {

struct EngineTarget {
    const char* name;
    std::string driver;  // the script; it must end by calling FuzzRun(FuzzOne)
    // The arguments of FuzzOne for one input.
    std::vector<tdw::Value> (*arguments)(const uint8_t* data, size_t size);
    uint64_t linesBase;
    uint64_t linesPerByte;
};

namespace engine_detail {
inline const EngineTarget* g_target = nullptr;
inline int g_argc = 0;
inline char** g_argv = nullptr;
inline tdw::Value g_fuzzOne;

inline int OneInput(const uint8_t* data, size_t size) {
    std::vector<tdw::Value> args = g_target->arguments(data, size);
    std::vector<tdw::Value*> params;
    for (tdw::Value& a : args) params.push_back(&a);
    const uint64_t budget = g_target->linesBase + g_target->linesPerByte * size;
    tdw::SetExecutionBudget(budget);
    tdw::ResultToken result;
    (void)tdw::CallFunction(result, g_fuzzOne, params.data(), int(params.size()));
    if (tdw::ExecutionBudgetSpent()) {
        std::fprintf(stderr, "%s: FuzzOne started %llu lines on a %zu-byte input without returning: a hang\n",
                     g_target->name, (unsigned long long)budget, size);
        std::abort();
    }
    tdw::SetExecutionBudget(0);
    return 0;
}

inline void FuzzRun(tdw::ResultToken&, tdw::Value** params, int, int) {
    g_fuzzOne = *params[0];
    // libFuzzer ends the process when it is done; the engine's static objects must not be
    // torn down under the script that is still running, so the end skips them.
    std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    std::_Exit(LLVMFuzzerRunDriver(&g_argc, &g_argv, OneInput));
}
}  // namespace engine_detail

// A file of the source tree (or an absolute path), for driver scripts built from it.
inline std::string ReadSourceFile(const char* name) {
    std::string path = name[0] == '/' ? std::string(name) : std::string(TDW_SOURCE_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// main() of an engine target.
inline int RunEngineTarget(int argc, char** argv, const EngineTarget& target) {
    using namespace tdw;
    engine_detail::g_target = &target;
    engine_detail::g_argc = argc;
    engine_detail::g_argv = argv;
    InitObjectModel();
    Var* run = FindGlobal(u"FuzzRun", true);
    run->Assign(Value::AdoptObject(new BuiltInFunc(u"FuzzRun", engine_detail::FuzzRun, 1, 1, 0)));
    run->attrs |= kAttrWrittenSomewhere;

    StartupInfo info;
    info.exePath = u"/fuzz/driver.tdw";
    info.initialWorkingDir = u"/";
    std::string text = tdwc::embedded_script_text(tdwc::decode_script_bytes(target.driver));
    int code = RunScript(std::string_view(text), info);
    std::fprintf(stderr, "%s: the driver script ended before fuzzing (exit code %d)\n", target.name, code);
    return 1;
}

}  // namespace fuzz
