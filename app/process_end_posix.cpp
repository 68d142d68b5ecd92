#include <cstdlib>

#include "app/process_end.h"

namespace tdw::app {

// Static destructors are skipped on purpose: the script's objects were released by the
// exit sequence, and the rest dies with the process.
void EndProcess(int exitCode) { std::_Exit(exitCode); }

}  // namespace tdw::app
