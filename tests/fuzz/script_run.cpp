// Loading, compiling and running arbitrary script text: evaluation, calls, objects, errors
// and the library, with a budget of lines per run (see script_harness.h).
//
// A few built-ins read or write memory at any address the script gives (a number, or an
// object's Ptr and Size): they can crash the process by design, like native calls. Inputs
// that name one of them, or a Ptr property, are not run (and not kept in the corpus). The
// checks of those functions on Buffer objects are covered by their own tests.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "objects/builtin_classes.h"
#include "script_harness.h"

namespace {

// Most inputs that reach the budget are loops; past a few thousand lines they find little new.
constexpr uint64_t kLineBudget = 5000;

// Lower-case ASCII names, and the Chinese names (compared exactly).
const char* const kRawMemoryNames[] = {
    "ptr", "numget", "numput", "strget", "strput", "rawread", "rawwrite", "clipboardall", "objfromptr",
    "objaddref", "objrelease", "dllcall", "comcall", "callbackcreate", "comobjfromptr", "comvalue",
    "获取数值", "置数值", "获取字符串", "置字符串", "读源码", "写源码", "获取剪贴板", "对象自指针",
    "获取对象指针", "增加对象引用计数", "减少对象引用计数", "动态库调用", "组件调用", "创建回调",
    "组件对象自指针",
};

bool UsesRawMemory(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); });
    for (const char* name : kRawMemoryNames)
        if (text.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tdw::InitObjectModel();
    fuzz::SetUpScriptRuns(kLineBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (UsesRawMemory(data, size)) return -1;
    fuzz::RunScriptInput(data, size);
    return 0;
}
