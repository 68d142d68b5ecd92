// Script file to embedded text.
#include "script_compile.h"

#include "file_io.h"
#include "include_inliner.h"
#include "script_text.h"

namespace tdwc {

std::string compile_script_file(const std::filesystem::path& path) {
    const std::u16string text = decode_script_bytes(read_file(path, "script"));
    return embedded_script_text(inline_includes(path, text));
}

}  // namespace tdwc
