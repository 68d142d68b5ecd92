// Installs the execution engine's implementations of the object model's runtime hooks.
#pragma once

namespace tdw {
void InstallObjectHooks();
}
