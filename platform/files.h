// The file operations the language core needs: whole-file append and read, the current
// directory, absolute paths. Errors are reported as the system's error codes (Windows codes
// on Windows; on the native build the common POSIX errors are mapped to the same numbers).
#pragma once
#include <cstdint>
#include <string>
#include "exec/text.h"

namespace tdw::platform {

// Appends bytes, creating the file when needed. `created` tells whether it did not exist.
// `prefix` (a byte-order mark) is written first, only when the file is created.
bool AppendToFile(StringView path, std::string_view bytes, std::string_view prefixIfCreated, uint32_t& error);
bool ReadWholeFile(StringView path, std::string& bytes, uint32_t& error);
String GetCurrentDir();
bool SetCurrentDir(StringView dir, uint32_t& error);
// An absolute form of the path (relative paths are taken from the current directory).
String FullPath(StringView path);

}  // namespace tdw::platform
