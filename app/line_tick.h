// The millisecond tick read before every line: the cheapest clock the system has, at the
// resolution of the Windows tick (a few milliseconds), on the same time line as the
// precise tick count.
#pragma once
#include <cstdint>

namespace tdw::app {

uint64_t LineTick();

}  // namespace tdw::app
