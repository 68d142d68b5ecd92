// Encoding text for files and standard output in a code page, and decoding bytes back.
// 65001 (UTF-8) and 1200 (UTF-16 LE) behave the same everywhere; other code pages use the
// system's converters on Windows. The native build knows UTF-8, UTF-16, US-ASCII (20127)
// and Latin-1 (28591, also standing in for 1252's printable range); code page 0 (the ANSI
// code page) is UTF-8 there.
#pragma once
#include <cstdint>
#include <string>
#include "exec/text.h"

namespace tdw::platform {

inline constexpr uint32_t kCodePageUtf8 = 65001;
inline constexpr uint32_t kCodePageUtf16 = 1200;

// The ANSI code page that code page 0 stands for.
uint32_t AnsiCodePage();
bool IsValidCodePage(uint32_t cp);
// Appends the encoded text to `out`.
void EncodeText(StringView text, uint32_t cp, std::string& out);
String DecodeText(std::string_view bytes, uint32_t cp);

}  // namespace tdw::platform
