/*
 * Does nothing, so a fault keeps whatever handling is already in place.
 */
#include "platform/last_chance.h"

namespace tdw::platform {

void InstallLastChanceHandler(ExceptionReport, int) {}

}  // namespace tdw::platform
