#include <sys/stat.h>

#include "platform/dll_load.h"
#include "platform/utf8.h"

namespace tdw::platform {

bool IsDirectory(StringView path) {
    struct stat st;
    std::string p = Utf16ToUtf8(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SetDllSearchDirectory(StringView) { return true; }
bool LoadDllForever(StringView) { return true; }

}  // namespace tdw::platform
