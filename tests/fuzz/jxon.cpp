// The viewer's JSON reader, run on arbitrary documents through the real payload script
// (payload/jxon.tdw) in the real engine.
//
// The engine runs a script whose auto-execute section hands control to libFuzzer: the
// script calls FuzzRun (a built-in function this file provides), and each input is then
// decoded as UTF-8 (see fuzz_input.h) and passed to a script function that calls
// Jxon_Load inside try/catch. A bad document may make the reader throw; it must not crash,
// leak, or run on: a call that starts more lines than a generous budget for its length
// (the reader takes a few dozen lines per character) is reported as a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "exec/value.h"
#include "exec/var.h"
#include "fuzz_input.h"
#include "loader/scopes.h"
#include "objects/builtin_classes.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "platform/utf8.h"
#include "script_text.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t*, size_t));

namespace tdw {
struct Line;
}

namespace {

using namespace tdw;

int g_argc = 0;
char** g_argv = nullptr;
Value g_fuzzOne;
uint64_t g_lines = 0;
uint64_t g_lineLimit = 0;  // 0 while no input runs
size_t g_inputSize = 0;

constexpr uint64_t kLinesPerChar = 400;
constexpr uint64_t kLinesBase = 20000;

int OneInput(const uint8_t* data, size_t size) {
    Value doc(fuzz::DecodeLenientUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    Value* params[] = {&doc};
    ResultToken result;
    g_lines = 0;
    g_inputSize = size;
    g_lineLimit = kLinesBase + kLinesPerChar * size;
    (void)CallFunction(result, g_fuzzOne, params, 1);
    g_lineLimit = 0;
    return 0;
}

// FuzzRun(FuzzOne): runs the fuzzer loop, calling FuzzOne(document) per input.
void FuzzRun(ResultToken&, Value** params, int, int) {
    g_fuzzOne = *params[0];
    // libFuzzer ends the process when it is done; the engine's static objects must not be
    // torn down under the script that is still running, so the end skips them.
    std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    std::_Exit(LLVMFuzzerRunDriver(&g_argc, &g_argv, OneInput));
}

std::string ReadSource(const char* name) {
    std::string path = name[0] == '/' ? std::string(name) : std::string(TDW_SOURCE_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The line hook of the executor: counts the lines of the running input.
namespace tdw::app {
void BeforeEachLine(const Line*) {
    if (g_lineLimit && ++g_lines > g_lineLimit) {
        std::fprintf(stderr, "jxon: Jxon_Load ran more than %llu lines on a %zu-byte document: a hang\n",
                     (unsigned long long)g_lineLimit, g_inputSize);
        std::abort();
    }
}
}  // namespace tdw::app

int main(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
    // TDW_FUZZ_JXON names another copy of the reader, to try a change before it lands.
    const char* reader = std::getenv("TDW_FUZZ_JXON");
    const std::string driver =
        "#Warn All, Off\n" + ReadSource(reader ? reader : "payload/jxon.tdw") +
        "\nFuzzOne(doc) {\n    try Jxon_Load(doc)\n    catch\n        return\n}\nFuzzRun(FuzzOne)\n";

    InitObjectModel();
    Var* run = FindGlobal(u"FuzzRun", true);
    run->Assign(Value::AdoptObject(new BuiltInFunc(u"FuzzRun", FuzzRun, 1, 1, 0)));
    run->attrs |= kAttrWrittenSomewhere;

    StartupInfo info;
    info.exePath = u"/fuzz/jxon.tdw";
    info.initialWorkingDir = u"/";
    std::string text = tdwc::embedded_script_text(tdwc::decode_script_bytes(driver));
    int code = RunScript(std::string_view(text), info);
    std::fprintf(stderr, "jxon: the driver script ended before fuzzing (exit code %d)\n", code);
    return 1;
}
