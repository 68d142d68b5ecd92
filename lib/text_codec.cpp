#include "lib/text_codec.h"
#include <bit>
#include <charconv>
#include <cstring>
#include "lib/text_codec_platform.h"

namespace tdw::codec {

static_assert(std::endian::native == std::endian::little, "UTF-16 files are little-endian, as is every target");

namespace {

bool EqualsAsciiNoCase(StringView text, const char* word) {
    size_t n = std::strlen(word);
    if (text.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char16_t c = text[i];
        if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
        char w = word[i];
        if (w >= 'a' && w <= 'z') w = char(w - 32);
        if (c != char16_t(w)) return false;
    }
    return true;
}

// Decimal digits only, at least one, no overflow past 32 bits.
std::optional<uint32_t> ParseDigits(StringView text) {
    if (text.empty()) return std::nullopt;
    uint64_t v = 0;
    for (char16_t c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + uint64_t(c - '0');
        if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    return uint32_t(v);
}

void AppendNumber(String& out, uint32_t v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (char* p = buf; p < r.ptr; ++p) out.push_back(char16_t(*p));
}

inline void PutCodePoint(char16_t* out, size_t& o, uint32_t cp) {
    if (cp < 0x10000) {
        out[o++] = char16_t(cp);
    } else {
        cp -= 0x10000;
        out[o++] = char16_t(0xD800 + (cp >> 10));
        out[o++] = char16_t(0xDC00 + (cp & 0x3FF));
    }
}

size_t DecodeUtf16Bytes(const uint8_t* bytes, size_t size, bool final, char16_t* out, size_t& consumed) {
    size_t units = size / 2;
    if (units) std::memcpy(out, bytes, units * 2);  // an empty buffer may be a null pointer
    consumed = units * 2;
    if ((size & 1) && final) {
        out[units++] = 0xFFFD;  // a lone final byte cannot be a character
        consumed = size;
    }
    return units;
}

}  // namespace

uint32_t AnsiCodePage() { return platform::AnsiCodePage(); }

uint32_t ResolveCodePage(uint32_t cp) {
    cp = BareCodePage(cp);
    return cp == kCodePageAnsi ? platform::AnsiCodePage() : cp;
}

bool IsUsableCodePage(uint32_t cp) {
    cp = BareCodePage(cp);
    if (cp == kCodePageAnsi || cp == kCodePageUtf16 || cp == kCodePageUtf8) return true;
    return platform::IsKnownCodePage(cp);
}

std::optional<uint32_t> ParseEncoding(StringView text, bool allowBareNumber) {
    if (EqualsAsciiNoCase(text, "UTF-8")) return kCodePageUtf8;
    if (EqualsAsciiNoCase(text, "UTF-8-RAW")) return kCodePageUtf8 | kNoBomFlag;
    if (EqualsAsciiNoCase(text, "UTF-16")) return kCodePageUtf16;
    if (EqualsAsciiNoCase(text, "UTF-16-RAW")) return kCodePageUtf16 | kNoBomFlag;
    std::optional<uint32_t> number;
    if (text.size() > 2 && (text[0] == 'C' || text[0] == 'c') && (text[1] == 'P' || text[1] == 'p'))
        number = ParseDigits(text.substr(2));
    else if (allowBareNumber)
        number = ParseDigits(text);
    if (!number || (*number & kNoBomFlag) || !IsUsableCodePage(*number)) return std::nullopt;
    return number;
}

String EncodingName(uint32_t cp) {
    cp = BareCodePage(cp);
    if (cp == kCodePageUtf8) return u"UTF-8";
    if (cp == kCodePageUtf16) return u"UTF-16";
    String s = u"CP";
    AppendNumber(s, cp);
    return s;
}

String FileEncodingSettingName(uint32_t cp) {
    bool raw = cp & kNoBomFlag;
    cp = BareCodePage(cp);
    if (cp == kCodePageUtf8) return raw ? u"UTF-8-RAW" : u"UTF-8";
    if (cp == kCodePageUtf16) return raw ? u"UTF-16-RAW" : u"UTF-16";
    String s;
    AppendNumber(s, cp);
    return s;
}

Bom DetectBom(const uint8_t* bytes, size_t size) {
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return Bom::Utf16;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return Bom::Utf8;
    return Bom::None;
}

size_t BomSize(Bom bom) { return bom == Bom::Utf16 ? 2 : bom == Bom::Utf8 ? 3 : 0; }

uint32_t BomCodePage(Bom bom) { return bom == Bom::Utf16 ? kCodePageUtf16 : kCodePageUtf8; }

namespace {

// Decodes the character that starts at s[i]: writes its units to `out` and returns their
// count with `next` just past it, or returns 0 when the character is cut off by the end of
// a non-final piece.
inline int Utf8Step(const uint8_t* s, size_t n, size_t i, bool final, char16_t* out, size_t& next) {
    uint8_t b = s[i];
    if (b < 0x80) {
        out[0] = b;
        next = i + 1;
        return 1;
    }
    size_t need;
    uint32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;  // the range of the next continuation byte
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;       // no overlong forms
        else if (b == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;        // no overlong four-byte forms
        else if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        out[0] = 0xFFFD;
        next = i + 1;
        return 1;
    }
    size_t j = i + 1, k = 0;
    for (; k < need && j < n; ++k, ++j) {
        uint8_t c = s[j];
        if (c < lo || c > hi) break;
        cp = (cp << 6) | (c & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    next = j;
    if (k == need) {
        size_t o = 0;
        PutCodePoint(out, o, cp);
        return int(o);
    }
    if (j >= n && !final) return 0;  // wait for the rest of the character
    out[0] = 0xFFFD;  // the lead byte and the valid continuations seen so far
    return 1;
}

}  // namespace

size_t DecodeUtf8(const uint8_t* s, size_t n, bool final, char16_t* out, size_t& consumed) {
    size_t i = 0, o = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull) break;
            for (int k = 0; k < 8; ++k) out[o + k] = char16_t(s[i + k]);
            i += 8;
            o += 8;
        }
        if (i >= n) break;
        size_t next;
        int units = Utf8Step(s, n, i, final, out + o, next);
        if (units == 0) break;
        o += size_t(units);
        i = next;
    }
    consumed = i;
    return o;
}

int DecodeOneChar(uint32_t cp, const uint8_t* bytes, size_t size, bool final, char16_t out[2], size_t& used) {
    used = 0;
    if (size == 0) return 0;
    cp = BareCodePage(cp);
    if (cp == kCodePageUtf8) {
        int units = Utf8Step(bytes, size, 0, final, out, used);
        if (units == 0) used = 0;
        return units;
    }
    if (cp == kCodePageUtf16) {
        if (size >= 2) {
            std::memcpy(out, bytes, 2);
            used = 2;
            return 1;
        }
        if (!final) return 0;
        out[0] = 0xFFFD;
        used = 1;
        return 1;
    }
    size_t len = platform::CharLength(cp, bytes, size);
    if (len == 0) {
        if (!final) return 0;
        len = size;  // a cut-off character at the very end: convert what is there
    }
    used = len;
    char16_t tmp[8];
    size_t n = platform::Decode(cp, bytes, len, tmp);
    if (n == 0) {
        out[0] = 0xFFFD;
        return 1;
    }
    out[0] = tmp[0];
    if (n > 1) {
        out[1] = tmp[1];
        return 2;
    }
    return 1;
}

void EncodeUtf8(StringView text, std::string& out) {
    size_t at = out.size();
    out.resize(at + text.size() * 3);  // the most any UTF-16 unit takes
    char* p = out.data() + at;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF) {
                if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                    uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
                    *p++ = char(0xF0 | (cp >> 18));
                    *p++ = char(0x80 | ((cp >> 12) & 0x3F));
                    *p++ = char(0x80 | ((cp >> 6) & 0x3F));
                    *p++ = char(0x80 | (cp & 0x3F));
                    continue;
                }
                c = 0xFFFD;  // an unpaired surrogate has no UTF-8 form
            }
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(size_t(p - out.data()));
}

size_t DecodeInto(uint32_t cp, const uint8_t* bytes, size_t size, bool final, char16_t* out, size_t& consumed) {
    cp = BareCodePage(cp);
    if (cp == kCodePageUtf8) return DecodeUtf8(bytes, size, final, out, consumed);
    if (cp == kCodePageUtf16) return DecodeUtf16Bytes(bytes, size, final, out, consumed);
    size_t complete = final ? size : platform::CompletePrefix(cp, bytes, size);
    consumed = complete;
    return platform::Decode(cp, bytes, complete, out);
}

void AppendDecoded(uint32_t cp, const uint8_t* bytes, size_t size, String& out) {
    size_t at = out.size();
    out.resize(at + MaxDecodedChars(size));
    size_t consumed = 0;
    size_t n = DecodeInto(cp, bytes, size, true, out.data() + at, consumed);
    out.resize(at + n);
}

void AppendEncoded(uint32_t cp, StringView text, std::string& out) {
    cp = BareCodePage(cp);
    if (cp == kCodePageUtf8) {
        EncodeUtf8(text, out);
    } else if (cp == kCodePageUtf16) {
        size_t at = out.size();
        out.resize(at + text.size() * 2);
        if (!text.empty()) std::memcpy(out.data() + at, text.data(), text.size() * 2);
    } else {
        platform::Encode(cp, text, out);
    }
}

}  // namespace tdw::codec
