// UTF-8 / UTF-16 conversion for script files.
#include "script_text.h"

#include <cstdint>

#ifndef TDWC_VERSION
#error "TDWC_VERSION must be defined by the build (the project version)"
#endif

namespace tdwc {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

void append_code_point(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Each maximal invalid subpart becomes one U+FFFD (the Unicode-recommended
// practice), so a stray byte never swallows the valid text after it.
std::u16string decode_utf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        std::size_t used = 1;
        bool valid = length != 0;
        for (int k = 1; valid && k < length; ++k) {
            if (i + used >= bytes.size()) { valid = false; break; }
            const auto b = static_cast<uint8_t>(bytes[i + used]);
            const uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) { valid = false; break; }
            cp = cp << 6 | (b & 0x3F);
            ++used;
        }
        if (valid) append_code_point(out, cp);
        else out.push_back(kReplacement);
        i += used;
    }
    return out;
}

std::u16string decode_utf16(std::string_view bytes, bool big_endian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<uint8_t>(bytes[i]), second = static_cast<uint8_t>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(big_endian ? (first << 8 | second) : (second << 8 | first)));
    }
    if (i < bytes.size()) out.push_back(kReplacement);
    return out;
}

bool starts_with_bytes(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

}  // namespace

std::u16string decode_script_bytes(std::string_view bytes) {
    if (starts_with_bytes(bytes, "\xEF\xBB\xBF")) return decode_utf8(bytes.substr(3));
    if (starts_with_bytes(bytes, "\xFF\xFE")) return decode_utf16(bytes.substr(2), false);
    if (starts_with_bytes(bytes, "\xFE\xFF")) return decode_utf16(bytes.substr(2), true);
    return decode_utf8(bytes);
}

std::string encode_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | cp >> 18));
            out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string_view compiler_version() { return u"" TDWC_VERSION; }

std::u16string compiler_version_line() {
    std::u16string line = u"; <COMPILER: v";
    line += compiler_version();
    line += u">\n";
    return line;
}

std::string embedded_script_text(std::u16string_view script) {
    std::u16string text = compiler_version_line();
    text += script;
    return encode_utf8(text);
}

}  // namespace tdwc
