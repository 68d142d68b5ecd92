// Code-page conversion through the system's converters.
#include <windows.h>
#include <climits>
#include "lib/text_codec_platform.h"
#include "platform/fs_wide.h"

namespace tdw::codec::platform {

namespace {

constexpr uint32_t kGb18030 = 54936;

// One call handles at most this many bytes, far below the int limits of the API.
constexpr size_t kChunk = size_t(1) << 28;

}  // namespace

uint32_t AnsiCodePage() { return GetACP(); }

bool IsKnownCodePage(uint32_t cp) { return IsValidCodePage(cp) != 0; }

namespace {

// Whether the code page has two-byte characters (with lead bytes), remembered per page.
bool IsDoubleByte(uint32_t cp) {
    static thread_local uint32_t lastCp = 0;
    static thread_local bool lastAnswer = false;
    if (cp != lastCp) {
        CPINFO info;
        lastAnswer = GetCPInfo(cp, &info) && info.MaxCharSize == 2;
        lastCp = cp;
    }
    return lastAnswer;
}

}  // namespace

size_t CharLength(uint32_t cp, const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    if (cp == kGb18030) {
        // Lead bytes 0x81-0xFE take a second byte; a second byte 0x30-0x39 makes it four.
        uint8_t b = bytes[0];
        if (b < 0x81 || b == 0xFF) return 1;
        if (size < 2) return 0;
        size_t len = (bytes[1] >= 0x30 && bytes[1] <= 0x39) ? 4 : 2;
        return len <= size ? len : 0;
    }
    if (IsDoubleByte(cp) && IsDBCSLeadByteEx(cp, bytes[0])) return size >= 2 ? 2 : 0;
    return 1;
}

size_t CompletePrefix(uint32_t cp, const uint8_t* bytes, size_t size) {
    if (cp != kGb18030 && !IsDoubleByte(cp)) return size;
    size_t i = 0;
    while (i < size) {
        size_t len = CharLength(cp, bytes + i, size - i);
        if (len == 0) break;
        i += len;
    }
    return i;
}

size_t Decode(uint32_t cp, const uint8_t* bytes, size_t size, char16_t* out) {
    size_t written = 0;
    while (size > 0) {
        size_t n = size;
        if (n > kChunk) n = CompletePrefix(cp, bytes, kChunk);
        if (n == 0) n = size < kChunk ? size : kChunk;
        int got = MultiByteToWideChar(cp, 0, reinterpret_cast<const char*>(bytes), int(n), tdw::platform::Wide(out + written),
                                      int(n));
        if (got > 0) written += size_t(got);
        bytes += n;
        size -= n;
    }
    return written;
}

void Encode(uint32_t cp, StringView text, std::string& out) {
    while (!text.empty()) {
        size_t n = text.size() > kChunk ? kChunk : text.size();
        // Keep a surrogate pair together.
        if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
        const wchar_t* src = tdw::platform::Wide(text.data());
        int need = WideCharToMultiByte(cp, 0, src, int(n), nullptr, 0, nullptr, nullptr);
        if (need > 0) {
            size_t at = out.size();
            out.resize(at + size_t(need));
            WideCharToMultiByte(cp, 0, src, int(n), out.data() + at, need, nullptr, nullptr);
        }
        text.remove_prefix(n);
    }
}

}  // namespace tdw::codec::platform
