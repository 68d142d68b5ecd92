// What the file routines share: the thread's A_LastError, its default file encoding, and
// raising OSError for a system error code.
#pragma once
#include <cstdint>
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw::lib {

void SetThreadLastError(uint32_t code);
// Stores the code in A_LastError and raises OSError for it.
ExecResult RaiseOSError(uint32_t code);
// A_FileEncoding as a code page with the no-BOM flag for "UTF-8-RAW" / "UTF-16-RAW".
uint32_t ThreadFileCodePage();

}  // namespace tdw::lib
