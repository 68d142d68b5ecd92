// Loading and compiling arbitrary script text: the source reader, line classification and
// directives, definitions, the expression compiler and the block linker, through the
// runtime's start-up. The run ends where the first line would execute.
#include "objects/builtin_classes.h"
#include "script_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tdw::InitObjectModel();
    fuzz::ChildRunner::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunScriptInput(data, size, 0);
    return 0;
}
