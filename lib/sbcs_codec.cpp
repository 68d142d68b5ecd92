#include "lib/sbcs_codec.h"
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace tdw::codec {

namespace {

struct SbcsPage {
    uint32_t cp;
    char16_t upper[128];
};

const SbcsPage kPages[] = {
#include "lib/sbcs_tables.inc"
};

// Reverse table: (character, byte) pairs sorted by character, built on first use.
using ReverseTable = std::vector<std::pair<char16_t, uint8_t>>;

const ReverseTable& ReverseFor(uint32_t cp, const char16_t* table) {
    static std::mutex lock;
    static std::map<uint32_t, ReverseTable> built;
    std::lock_guard<std::mutex> guard(lock);
    auto it = built.find(cp);
    if (it != built.end()) return it->second;
    ReverseTable rev;
    rev.reserve(128);
    for (int i = 0; i < 128; ++i) {
        if (table[i] != 0xFFFD) rev.emplace_back(table[i], uint8_t(0x80 + i));
    }
    // Stable: when two bytes map to one character, the lower byte wins.
    std::stable_sort(rev.begin(), rev.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return built.emplace(cp, std::move(rev)).first->second;
}

}  // namespace

const char16_t* SbcsUpperHalf(uint32_t cp) {
    for (const SbcsPage& page : kPages) {
        if (page.cp == cp) return page.upper;
    }
    return nullptr;
}

void SbcsDecode(const char16_t* table, const uint8_t* bytes, size_t size, char16_t* out) {
    for (size_t i = 0; i < size; ++i) {
        uint8_t b = bytes[i];
        out[i] = b < 0x80 ? char16_t(b) : table[b - 0x80];
    }
}

void SbcsEncode(uint32_t cp, const char16_t* table, StringView text, std::string& out) {
    const ReverseTable& rev = ReverseFor(cp, table);
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;  // one character outside the BMP: one replacement
        auto it = std::lower_bound(rev.begin(), rev.end(), c, [](auto& e, char16_t k) { return e.first < k; });
        out.push_back(it != rev.end() && it->first == c ? char(it->second) : '?');
    }
}

}  // namespace tdw::codec
