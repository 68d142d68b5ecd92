// Code-page conversion without a system converter: the table code pages only.
#include "lib/sbcs_codec.h"
#include "lib/text_codec_platform.h"

namespace tdw::codec::platform {

// Text files on this system are UTF-8, so that is what "the ANSI code page" means here
// (the language core's console and source handling agree).
uint32_t AnsiCodePage() { return 65001; }

bool IsKnownCodePage(uint32_t cp) { return SbcsUpperHalf(cp) != nullptr; }

size_t CompletePrefix(uint32_t, const uint8_t*, size_t size) { return size; }

size_t CharLength(uint32_t, const uint8_t*, size_t size) { return size ? 1 : 0; }

size_t Decode(uint32_t cp, const uint8_t* bytes, size_t size, char16_t* out) {
    const char16_t* table = SbcsUpperHalf(cp);
    if (!table) return 0;
    SbcsDecode(table, bytes, size, out);
    return size;
}

void Encode(uint32_t cp, StringView text, std::string& out) {
    if (const char16_t* table = SbcsUpperHalf(cp)) SbcsEncode(cp, table, text, out);
}

}  // namespace tdw::codec::platform
