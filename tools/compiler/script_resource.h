// The script resource of a runtime executable: RCDATA ">TINDLEWICK SCRIPT<".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdwc {

inline constexpr std::u16string_view kScriptResourceName = u">TINDLEWICK SCRIPT<";

// Returns a copy of the PE32 image `exe` whose resources are its own plus
// `script` (the embedded bytes, UTF-8) as the script resource. Existing
// script resources are replaced in all their languages by one entry in the
// language of the first of them, or language 0 when there was none.
// Throws CompileError for an image that is not PE32 or cannot be edited.
std::vector<uint8_t> embed_script(std::vector<uint8_t> exe, std::string_view script);

// The bytes of the script resource (its first language), or nothing when
// the image has none. Throws CompileError for an image that is not PE32.
std::optional<std::string> extract_script(std::vector<uint8_t> exe);

}  // namespace tdwc
