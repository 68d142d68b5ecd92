// #DllLoad: loading a DLL for the life of the process, and the DLL search directory.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::platform {

// Whether the path names an existing directory.
bool IsDirectory(StringView path);
// Makes `dir` the DLL search directory; an empty `dir` restores the default search order.
bool SetDllSearchDirectory(StringView dir);
// Loads and pins the DLL. The native build has no DLLs: it accepts the directive.
bool LoadDllForever(StringView path);

}  // namespace tdw::platform
