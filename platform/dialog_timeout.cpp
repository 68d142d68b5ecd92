#include "platform/dialog_timeout.h"
#include <cstdlib>

namespace tdw::platform {

unsigned HarnessDialogTimeoutMs() {
    static const unsigned ms = [] {
        const char* v = std::getenv("TINDLEWICK_DIALOG_TIMEOUT");
        return v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : 0u;
    }();
    return ms;
}

}  // namespace tdw::platform
