#include "platform/codepage.h"

#include "platform/utf8.h"

namespace tdw::platform {

uint32_t AnsiCodePage() { return kCodePageUtf8; }

bool IsValidCodePage(uint32_t cp) {
    return cp == 0 || cp == kCodePageUtf8 || cp == kCodePageUtf16 || cp == 1201 || cp == 20127 || cp == 28591 ||
           cp == 1252;
}

void EncodeText(StringView text, uint32_t cp, std::string& out) {
    if (cp == 0) cp = AnsiCodePage();
    if (cp == kCodePageUtf16 || cp == 1201) {
        for (char16_t c : text) {
            unsigned char lo = c & 0xFF, hi = c >> 8;
            if (cp == 1201) std::swap(lo, hi);
            out.push_back(char(lo));
            out.push_back(char(hi));
        }
        return;
    }
    if (cp == 20127 || cp == 28591 || cp == 1252) {
        unsigned limit = cp == 20127 ? 0x80 : 0x100;
        for (char16_t c : text) out.push_back(c < limit ? char(c) : '?');
        return;
    }
    out += Utf16ToUtf8(text);
}

String DecodeText(std::string_view bytes, uint32_t cp) {
    if (cp == 0) cp = AnsiCodePage();
    if (cp == kCodePageUtf16 || cp == 1201) {
        String r;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            unsigned char a = bytes[i], b = bytes[i + 1];
            r.push_back(cp == 1201 ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
        }
        return r;
    }
    if (cp == 20127 || cp == 28591 || cp == 1252) {
        String r;
        for (unsigned char c : bytes) r.push_back(char16_t(c));
        return r;
    }
    return Utf8ToUtf16(bytes);
}

}  // namespace tdw::platform
