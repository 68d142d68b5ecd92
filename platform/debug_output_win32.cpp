#include "platform/debug_output.h"
#include <windows.h>

namespace tdw::platform {
void DebugOutput(StringView text) {
    std::wstring w(text.begin(), text.end());
    OutputDebugStringW(w.c_str());
}
}  // namespace tdw::platform
