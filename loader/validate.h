// The validation pass after every line is compiled: jump targets, Catch class lists,
// expression checks and the load-time warnings.
#pragma once
#include "exec/text.h"

namespace tdw {

struct Line;
struct Label;

bool ValidateLines();
// Finds the label for a Goto (also used at run time for computed labels) and checks the
// jump. `message` receives the error text when it fails.
Label* ResolveGotoLabel(Line* gotoLine, StringView name, String& message);

}  // namespace tdw
