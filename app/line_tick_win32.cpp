#include <windows.h>

#include "app/line_tick.h"

namespace tdw::app {

uint64_t LineTick() { return GetTickCount64(); }

}  // namespace tdw::app
