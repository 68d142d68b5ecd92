// Under the test harness no dialog may wait for a human: TINDLEWICK_DIALOG_TIMEOUT (in
// milliseconds) makes every modal box of the runtime close itself with its default answer
// after that long, and copies the box's text to standard error so the run shows what it said.
#pragma once
#include "exec/text.h"

namespace tdw::platform {

// 0 when not set: dialogs wait as usual.
unsigned HarnessDialogTimeoutMs();

#ifdef _WIN32
// MessageBoxW that honours the harness time-out (then answering with the default button).
int MessageBoxForRuntime(void* owner, const wchar_t* text, const wchar_t* title, unsigned flags);
#endif

}  // namespace tdw::platform
