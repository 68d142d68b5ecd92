#include <windows.h>
#include "lib/environment.h"
#include "platform/fs_wide.h"

namespace tdw::lib {

std::optional<String> ReadEnvironmentVariable(StringView name) {
    std::wstring key = platform::WideZ(name);
    SetLastError(0);  // an empty value also returns 0, without an error
    DWORD needed = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
    if (needed == 0) return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<String>(String());
    String out(needed, u'\0');
    DWORD got = GetEnvironmentVariableW(key.c_str(), platform::Wide(out.data()), needed);
    out.resize(got < needed ? got : 0);
    return out;
}

uint32_t WriteEnvironmentVariable(StringView name, const StringView* value) {
    std::wstring key = platform::WideZ(name);
    std::wstring text = value ? platform::WideZ(*value) : std::wstring();
    if (SetEnvironmentVariableW(key.c_str(), value ? text.c_str() : nullptr)) return 0;
    return GetLastError();
}

}  // namespace tdw::lib
