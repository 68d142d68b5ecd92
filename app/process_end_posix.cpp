#include <cstdlib>

#include "app/process_end.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tdw::app {

// Static destructors are skipped on purpose: the script's objects were released by the
// exit sequence, and the rest dies with the process.
void EndProcess(int exitCode) {
#if defined(__SANITIZE_ADDRESS__)
    // _Exit would skip the sanitizer's own leak check at exit; it runs here instead (and does
    // nothing unless leak detection is switched on).
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

}  // namespace tdw::app
