// The viewer's JSON reader, run on arbitrary documents through the real payload script
// (payload/jxon.tdw) in the real engine (see engine_driver.h). Each input is a document,
// decoded as UTF-8 (fuzz_input.h), that FuzzOne passes to Jxon_Load inside try/catch. The
// reader starts a few dozen lines per character; a call that starts many more is a hang.
// TDW_FUZZ_JXON names another copy of the reader, to try a change before it lands.
#include <cstdlib>
#include <string_view>

#include "engine_driver.h"
#include "fuzz_input.h"

namespace {

std::vector<tdw::Value> Document(const uint8_t* data, size_t size) {
    std::vector<tdw::Value> args;
    args.emplace_back(fuzz::DecodeLenientUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const char* reader = std::getenv("TDW_FUZZ_JXON");
    fuzz::EngineTarget target{
        "jxon",
        "#Warn All, Off\n" + fuzz::ReadSourceFile(reader ? reader : "payload/jxon.tdw") +
            "\nFuzzOne(doc) {\n    try Jxon_Load(doc)\n    catch\n        return\n}\nFuzzRun(FuzzOne)\n",
        Document, 20000, 400};
    return fuzz::RunEngineTarget(argc, argv, target);
}
