// The error dialog when errors are not routed to standard output. On the native build the
// text goes to standard error instead and the answer is the default button.
#pragma once
#include "exec/text.h"

namespace tdw::platform {

// Shows `text` (already formatted). With `yesNo` the box has Yes/No with No as default and the
// result tells whether Yes was chosen; otherwise it has an OK button and returns false.
bool ShowErrorBox(StringView text, bool yesNo);

}  // namespace tdw::platform
