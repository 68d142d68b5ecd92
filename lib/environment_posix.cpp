#include <cerrno>
#include <cstdlib>
#include <string>
#include "lib/environment.h"
#include "lib/text_codec.h"

namespace tdw::lib {

std::optional<String> ReadEnvironmentVariable(StringView name) {
    std::string key;
    codec::EncodeUtf8(name, key);
    const char* v = std::getenv(key.c_str());
    if (!v) return std::nullopt;
    String out;
    codec::AppendDecoded(codec::kCodePageUtf8, reinterpret_cast<const uint8_t*>(v), std::char_traits<char>::length(v),
                         out);
    return out;
}

uint32_t WriteEnvironmentVariable(StringView name, const StringView* value) {
    std::string key, text;
    codec::EncodeUtf8(name, key);
    if (!value) return unsetenv(key.c_str()) == 0 ? 0 : 87;  // ERROR_INVALID_PARAMETER
    codec::EncodeUtf8(*value, text);
    if (setenv(key.c_str(), text.c_str(), 1) == 0) return 0;
    return errno == ENOMEM ? 8 : 87;  // ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER
}

}  // namespace tdw::lib
