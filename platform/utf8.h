// UTF-8 <-> UTF-16 conversion, identical on every target. Invalid UTF-8 becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>
#include "exec/text.h"

namespace tdw {

String Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(StringView text);

}  // namespace tdw
