// Native-build path text: UTF-16 script paths to the UTF-8 the system calls take, with a
// backslash read as a slash, and system names back to UTF-16.
#pragma once
#ifndef _WIN32
#include <string>
#include "exec/text.h"

namespace tdw::platform {

std::string NativePath(StringView path);
String FromNativeName(const char* name, size_t size);
// Maps an errno value to the Windows error code (fs_errors.h).
uint32_t ErrnoToSystemError(int err);
// ENOENT for a path whose folder exists is "file not found", otherwise "path not found".
uint32_t NotFoundError(const std::string& nativePath);

}  // namespace tdw::platform
#endif
