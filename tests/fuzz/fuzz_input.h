// Turning fuzz bytes into the runtime's UTF-16 text. Bytes are read as UTF-8 so that the
// dictionary's words and the seed scripts mutate as text; what is not UTF-8 still reaches
// the code under test: an invalid byte b becomes the lone surrogate U+DC00+b, and encoded
// surrogates (ED A0 80 ...) are kept as the code units they name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::u16string DecodeLenientUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size(), i = 0;
    auto cont = [&](std::size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) {
            out.push_back(char16_t(c));
            i += 1;
        } else if (c >= 0xC2 && c < 0xE0 && cont(1)) {
            out.push_back(char16_t((c & 0x1F) << 6 | (p[i + 1] & 0x3F)));
            i += 2;
        } else if (c >= 0xE0 && c < 0xF0 && cont(1) && cont(2)) {
            unsigned cp = (c & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            if (cp < 0x800) {
                out.push_back(char16_t(0xDC00 | c));
                i += 1;
                continue;
            }
            out.push_back(char16_t(cp));
            i += 3;
        } else if (c >= 0xF0 && c < 0xF5 && cont(1) && cont(2) && cont(3)) {
            unsigned cp = (c & 0x07) << 18 | (p[i + 1] & 0x3F) << 12 | (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF) {
                out.push_back(char16_t(0xDC00 | c));
                i += 1;
                continue;
            }
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 | cp >> 10));
            out.push_back(char16_t(0xDC00 | (cp & 0x3FF)));
            i += 4;
        } else {
            out.push_back(char16_t(0xDC00 | c));
            i += 1;
        }
    }
    return out;
}

// Splits at NUL bytes into at most `parts` pieces (the last takes the rest).
inline std::vector<std::string_view> SplitAtNul(std::string_view bytes, std::size_t parts) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        std::size_t nul = bytes.find('\0');
        if (nul == std::string_view::npos) break;
        out.push_back(bytes.substr(0, nul));
        bytes.remove_prefix(nul + 1);
    }
    out.push_back(bytes);
    out.resize(parts);
    return out;
}

}  // namespace fuzz
