// The system side of text conversion, for code pages other than UTF-8 and UTF-16.
// text_codec_win32.cpp uses the system's code-page conversion; text_codec_posix.cpp converts
// the table code pages of sbcs_codec.h and treats code page 0 as UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "exec/text.h"

namespace tdw::codec::platform {

uint32_t AnsiCodePage();
// Whether the system can convert this code page (never called for 0, 1200 or 65001).
bool IsKnownCodePage(uint32_t cp);
// How many leading bytes form complete characters (the rest is a partial character).
size_t CompletePrefix(uint32_t cp, const uint8_t* bytes, size_t size);
// The byte length of the character the bytes start with, or 0 when it is cut off.
size_t CharLength(uint32_t cp, const uint8_t* bytes, size_t size);
// Decodes bytes that hold complete characters; writes at most `size` characters.
size_t Decode(uint32_t cp, const uint8_t* bytes, size_t size, char16_t* out);
void Encode(uint32_t cp, StringView text, std::string& out);

}  // namespace tdw::codec::platform
