#include <windows.h>
#include "platform/fs_errors.h"

namespace tdw::platform {

uint32_t LastSystemError() { return GetLastError(); }
void SetLastSystemError(uint32_t code) { SetLastError(code); }

}  // namespace tdw::platform
