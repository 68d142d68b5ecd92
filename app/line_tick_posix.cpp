#include <time.h>

#include "app/line_tick.h"

namespace tdw::app {

uint64_t LineTick() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec / 1000000);
}

}  // namespace tdw::app
