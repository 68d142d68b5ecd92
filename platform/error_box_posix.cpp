#include "platform/console.h"
#include "platform/error_box.h"
#include "platform/utf8.h"

namespace tdw::platform {

bool ShowErrorBox(StringView text, bool /*yesNo*/) {
    std::string bytes = Utf16ToUtf8(text);
    WriteStdErr(bytes.data(), bytes.size());
    return false;
}

}  // namespace tdw::platform
