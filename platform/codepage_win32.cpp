#include <windows.h>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace tdw::platform {

uint32_t AnsiCodePage() { return GetACP(); }

bool IsValidCodePage(uint32_t cp) { return cp == 0 || cp == kCodePageUtf16 || cp == 1201 || ::IsValidCodePage(cp); }

void EncodeText(StringView text, uint32_t cp, std::string& out) {
    if (cp == kCodePageUtf16 || cp == 1201) {
        for (char16_t c : text) {
            unsigned char lo = c & 0xFF, hi = c >> 8;
            if (cp == 1201) std::swap(lo, hi);
            out.push_back(char(lo));
            out.push_back(char(hi));
        }
        return;
    }
    if (cp == kCodePageUtf8) {
        out += Utf16ToUtf8(text);
        return;
    }
    if (text.empty()) return;
    const wchar_t* w = reinterpret_cast<const wchar_t*>(text.data());
    int n = WideCharToMultiByte(cp, 0, w, int(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return;
    size_t at = out.size();
    out.resize(at + size_t(n));
    WideCharToMultiByte(cp, 0, w, int(text.size()), out.data() + at, n, nullptr, nullptr);
}

String DecodeText(std::string_view bytes, uint32_t cp) {
    if (cp == kCodePageUtf16 || cp == 1201) {
        String r;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            unsigned char a = bytes[i], b = bytes[i + 1];
            r.push_back(cp == 1201 ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
        }
        return r;
    }
    if (cp == kCodePageUtf8) return Utf8ToUtf16(bytes);
    if (bytes.empty()) return String();
    int n = MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (n <= 0) return String();
    String r(size_t(n), u'\0');
    MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t*>(r.data()), n);
    return r;
}

}  // namespace tdw::platform
