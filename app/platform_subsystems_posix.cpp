#include "app/app_hooks.h"

namespace tdw::app {

// COM and the Gui exist only on Windows.
void InitPlatformSubsystems() {}

}  // namespace tdw::app
