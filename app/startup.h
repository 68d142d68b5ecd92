// Bringing the runtime up: the fixed start-up order shared by the Windows executable and the
// native runner. Each entry point only gathers what differs (where the script text comes
// from, the executable path) and hands over here.
#pragma once
#include <optional>
#include <string_view>
#include <vector>
#include "exec/text.h"

namespace tdw {

struct StartupInfo {
    String exePath;            // the running executable (Windows) or the script file (native)
    String initialWorkingDir;  // the current directory at entry
    std::vector<String> words; // command-line words after the program name
};

// Loads the embedded script text (UTF-8 bytes as stored; the first line is the script
// compiler's comment) and runs it. `script` is empty when the resource could not be found.
// Returns the process exit code: 0 for a normal end, 2 for a start-up or load failure, or the
// code the script chose.
int RunScript(std::optional<std::string_view> script, const StartupInfo& info);

}  // namespace tdw
