// The native build has no system clipboard: every use is an error naming what was used.
#include "exec/errors.h"
#include "lib/clipboard_system.h"

namespace tdw::lib::clip {

namespace {
ExecResult Unavailable(StringView facility) {
    return ThrowError(ErrorClass::Error, u"This function is only available on Windows.", facility);
}
}  // namespace

ExecResult ReadText(String&, StringView facility) { return Unavailable(facility); }
ExecResult WriteText(StringView, StringView facility) { return Unavailable(facility); }
ExecResult SaveAll(std::vector<uint8_t>&, StringView facility) { return Unavailable(facility); }
ExecResult RestoreAll(const uint8_t*, size_t, StringView facility) { return Unavailable(facility); }

}  // namespace tdw::lib::clip
