// Loading, compiling and running arbitrary script text: evaluation, calls, objects, errors
// and the library, with a budget of lines per run (see script_harness.h).
#include "objects/builtin_classes.h"
#include "script_harness.h"

namespace {
constexpr uint64_t kLineBudget = 20000;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tdw::InitObjectModel();
    fuzz::ChildRunner::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunScriptInput(data, size, kLineBudget);
    return 0;
}
