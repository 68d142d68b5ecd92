#include "platform/debug_output.h"

namespace tdw::platform {
// Linux has no debugger output channel; the text goes nowhere, as on Windows without a debugger.
void DebugOutput(StringView) {}
}  // namespace tdw::platform
