// Whole-file reads and all-or-nothing writes, with messages fit for users.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tdwc {

// The path as UTF-8 text, for messages.
std::string display_path(const std::filesystem::path& path);

// Reads the file into `bytes`; on failure returns false and sets `reason`.
bool try_read_file(const std::filesystem::path& path, std::string& bytes, std::string& reason);

// The file's bytes. Throws CompileError("cannot read WHAT \"PATH\": REASON"),
// where `what` says what the file is for ("script", "runtime", ...).
std::string read_file(const std::filesystem::path& path, std::string_view what);

// Writes `bytes` to a temporary file in the target's directory, then renames
// it over `path`, so `path` is either untouched or complete. The temporary is
// removed on failure. When `permissions_from` is given, its permission bits
// are copied (best effort). Throws CompileError("cannot write \"PATH\": REASON").
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path* permissions_from = nullptr);

}  // namespace tdwc
