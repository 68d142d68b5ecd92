#include <windows.h>

#include "platform/dll_load.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

bool IsDirectory(StringView path) {
    DWORD a = GetFileAttributesW(WideZ(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool SetDllSearchDirectory(StringView dir) {
    if (dir.empty()) return SetDllDirectoryW(nullptr) != 0;
    return SetDllDirectoryW(WideZ(dir).c_str()) != 0;
}

bool LoadDllForever(StringView path) {
    HMODULE m = LoadLibraryW(WideZ(path).c_str());
    if (!m) return false;
    HMODULE pinned;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(m), &pinned);
    return true;
}

}  // namespace tdw::platform
