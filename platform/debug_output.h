// The system's debugger output (what a debugger or a log viewer attached to the process sees).
#pragma once
#include "exec/text.h"

namespace tdw::platform {
void DebugOutput(StringView text);
}
