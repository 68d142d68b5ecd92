// Loading and compiling arbitrary script text: the source reader, line classification and
// directives, definitions, the expression compiler and the block linker. The input is a
// script file's bytes; it is decoded as the script compiler decodes files, given the
// compiler's first line, and loaded. Between inputs the core goes back to its state before
// loading (ResetCoreForNextScript), which drops the loaded form without freeing it, so a
// campaign restarts the process every so many runs (restart_runs in targets.conf).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exec/core_reset.h"
#include "exec/object_hooks.h"
#include "exec/thread_state.h"
#include "loader/loader.h"
#include "loader/script.h"
#include "objects/builtin_classes.h"
#include "script_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tdw::InitObjectModel();
    tdw::InstallObjectHooks();
    tdw::CurrentThread().settings = tdw::DefaultThreadSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tdw::ResetCoreForNextScript();
    tdw::g_script.fullPath = u"/fuzz/script.tdw";
    tdw::g_script.directory = u"/fuzz";
    tdw::g_script.name = u"script.tdw";
    std::u16string text(tdwc::compiler_version_line());
    text += tdwc::decode_script_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)tdw::LoadScript(text);
    return 0;
}
