// Single-byte code pages converted by table: the Windows "ANSI" and OEM Latin/Cyrillic pages,
// US-ASCII, KOI8 and the ISO 8859 family. Used where the system offers no code-page
// conversion of its own (the native build).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "exec/text.h"

namespace tdw::codec {

// The upper half (bytes 0x80-0xFF) of a table code page, or null when it has no table.
const char16_t* SbcsUpperHalf(uint32_t cp);

// Each byte becomes one character. `table` comes from SbcsUpperHalf.
void SbcsDecode(const char16_t* table, const uint8_t* bytes, size_t size, char16_t* out);
// Characters without a byte in the code page become '?'; a surrogate pair counts as one.
void SbcsEncode(uint32_t cp, const char16_t* table, StringView text, std::string& out);

}  // namespace tdw::codec
