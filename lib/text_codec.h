// Text encodings of files and streams: code page numbers, the encoding names scripts write,
// byte-order marks, and conversion between bytes and UTF-16 text.
//
// UTF-8 and UTF-16 are converted by this module's own code on every target, so both builds
// decode the same bytes to the same text. Other code pages go through the platform layer
// (text_codec_win32.cpp / text_codec_posix.cpp).
//
// Invalid input never fails a conversion:
// - UTF-8: each maximal ill-formed subsequence becomes one U+FFFD (overlong forms, encoded
//   surrogates and values above U+10FFFF are ill-formed);
// - UTF-16 bytes: an odd final byte becomes U+FFFD; unpaired surrogates are kept as text;
// - UTF-16 text to UTF-8: an unpaired surrogate is written as U+FFFD;
// - other code pages: what the platform conversion does (unmappable characters become '?').
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include "exec/text.h"

namespace tdw::codec {

inline constexpr uint32_t kCodePageAnsi = 0;
inline constexpr uint32_t kCodePageUtf16 = 1200;
inline constexpr uint32_t kCodePageUtf8 = 65001;
// Carried by the "-RAW" names: never write a byte-order mark. Strip it before converting.
inline constexpr uint32_t kNoBomFlag = 0x80000000u;

inline uint32_t BareCodePage(uint32_t cp) { return cp & ~kNoBomFlag; }

// Whether the code page can be used for conversion: 0, 1200, 65001, or one the platform knows.
bool IsUsableCodePage(uint32_t cp);
// The code page that 0 stands for on this system.
uint32_t AnsiCodePage();
// 0 becomes the ANSI code page; the no-BOM flag is dropped.
uint32_t ResolveCodePage(uint32_t cp);

// Parses an encoding as scripts write it (ASCII letters in any case): "UTF-8", "UTF-8-RAW",
// "UTF-16", "UTF-16-RAW", "CP" followed by digits, and, when `allowBareNumber`, digits
// alone. The number must be 0, 1200 or a usable code page. Returns the code page with
// kNoBomFlag for the -RAW names, or nothing when the text is not a valid encoding.
std::optional<uint32_t> ParseEncoding(StringView text, bool allowBareNumber);

// "UTF-8", "UTF-16" or "CP" followed by the number (the flag is ignored).
String EncodingName(uint32_t cp);
// The form A_FileEncoding reads back: "UTF-8", "UTF-8-RAW", "UTF-16", "UTF-16-RAW" or the
// bare number.
String FileEncodingSettingName(uint32_t cp);

enum class Bom { None, Utf8, Utf16 };
// The byte-order mark the bytes start with (FF FE: UTF-16 little-endian; EF BB BF: UTF-8).
Bom DetectBom(const uint8_t* bytes, size_t size);
size_t BomSize(Bom bom);
uint32_t BomCodePage(Bom bom);

// The most characters that decoding `byteCount` bytes can produce, in any code page.
inline size_t MaxDecodedChars(size_t byteCount) { return byteCount; }

// Decodes bytes into `out`, which has room for MaxDecodedChars(size) characters; returns the
// number of characters written and sets `consumed` to the bytes used. Unless `final`, an
// incomplete character at the end is left unconsumed for the next call (at most 3 bytes).
// `cp` must be resolved (not 0) and usable.
size_t DecodeInto(uint32_t cp, const uint8_t* bytes, size_t size, bool final, char16_t* out,
                  size_t& consumed);
// Decodes the first character of the bytes into `out` (one or two UTF-16 units) and returns
// the number of units, with `used` its byte length. Returns 0 when the bytes hold only part
// of a character and more may follow (never when `final` and `size` > 0) or when size is 0.
int DecodeOneChar(uint32_t cp, const uint8_t* bytes, size_t size, bool final, char16_t out[2], size_t& used);
// Whole-buffer convenience: appends the decoded text of all the bytes.
void AppendDecoded(uint32_t cp, const uint8_t* bytes, size_t size, String& out);

// Encodes text in the code page, appending the bytes to `out`. `cp` must be resolved.
void AppendEncoded(uint32_t cp, StringView text, std::string& out);

// The UTF-8 pieces, exposed for callers that need exactly UTF-8.
size_t DecodeUtf8(const uint8_t* bytes, size_t size, bool final, char16_t* out, size_t& consumed);
void EncodeUtf8(StringView text, std::string& out);

}  // namespace tdw::codec
