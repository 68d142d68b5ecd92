// From a script file to the exact text a compiled program carries. The
// native runner uses this too, so a script runs there as it would compiled.
#pragma once

#include <filesystem>
#include <string>

namespace tdwc {

// Reads and decodes the script at `path`, inlines its includes and puts the
// compiler's version line first; the result is UTF-8 without a byte-order
// mark. The runtime numbers this text's lines from 0, so the script's own
// first line is line 1 (see include_inliner.h for lines after an include).
// Throws CompileError.
std::string compile_script_file(const std::filesystem::path& path);

}  // namespace tdwc
