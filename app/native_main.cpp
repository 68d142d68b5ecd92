// The native runner: runs a script file with arguments, exactly as the Windows executable
// runs its embedded copy (includes inlined, the compiler's comment line first).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/startup.h"
#include "compile_error.h"
#include "include_inliner.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "script_text.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tindlewick SCRIPT [ARGS...]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script file\n", argv[1]);
        return 2;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    tdw::StartupInfo info;
    info.initialWorkingDir = tdw::platform::GetCurrentDir();
    info.exePath = tdw::platform::FullPath(tdw::Utf8ToUtf16(argv[1]));
    for (int i = 2; i < argc; ++i) info.words.push_back(tdw::Utf8ToUtf16(argv[i]));

    std::string embedded;
    try {
        std::u16string text = tdwc::decode_script_bytes(bytes);
        text = tdwc::inline_includes(std::filesystem::absolute(argv[1]), text);
        embedded = tdwc::embedded_script_text(text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return tdw::RunScript(std::string_view(embedded), info);
}
