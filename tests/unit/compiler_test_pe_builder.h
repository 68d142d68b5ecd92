// Builds small PE32 images for the compiler's tests, independently of the
// compiler's own PE code: a .text section, optionally a hand-laid resource
// section and a trailing section, and optionally overlay bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_pe {

using Bytes = std::vector<uint8_t>;

inline uint32_t u16_at(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
inline uint32_t u32_at(const Bytes& b, std::size_t at) { return u16_at(b, at) | u16_at(b, at + 2) << 16; }
inline void set16(Bytes& b, std::size_t at, uint32_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
inline void set32(Bytes& b, std::size_t at, uint32_t v) {
    set16(b, at, v & 0xFFFF);
    set16(b, at + 2, v >> 16);
}
inline uint32_t align(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kPeOffset = 0x40;
constexpr uint32_t kOptional = kPeOffset + 24;
constexpr uint32_t kSectionTable = kOptional + 224;

inline const std::u16string kScriptName = u">TINDLEWICK SCRIPT<";
inline const std::string kIconBytes = "ICON-BYTES-16..!";
inline const std::string kCustomBytes = "custom data";

// A resource section laid out by hand for `rva`:
//   "MYTYPE" / 7 / 0x409 -> kCustomBytes
//   3 (icon) / 1 / 0x409 -> kIconBytes
//   10 (RCDATA) / ">TINDLEWICK SCRIPT<" / 0x407 -> "old script", 0x409 -> "old script en"
inline Bytes sample_resources(uint32_t rva) {
    Bytes r(0x175, 0);
    auto dir = [&](uint32_t at, uint32_t named, uint32_t ids) {
        set32(r, at + 4, 0x12345678);  // time stamp, to see it survive
        set16(r, at + 12, named);
        set16(r, at + 14, ids);
    };
    auto entry = [&](uint32_t at, uint32_t name, uint32_t target) {
        set32(r, at, name);
        set32(r, at + 4, target);
    };
    auto text = [&](uint32_t at, const std::u16string& s) {
        set16(r, at, static_cast<uint32_t>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i) set16(r, at + 2 + 2 * i, s[i]);
    };
    auto data = [&](uint32_t entry_at, uint32_t data_at, const std::string& bytes) {
        set32(r, entry_at, rva + data_at);
        set32(r, entry_at + 4, static_cast<uint32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), r.begin() + data_at);
    };
    const uint32_t sub = 0x80000000;
    dir(0x00, 1, 2);
    entry(0x10, sub | 0xC0, sub | 0x28);  // "MYTYPE"
    entry(0x18, 3, sub | 0x40);
    entry(0x20, 10, sub | 0x58);
    dir(0x28, 0, 1), entry(0x38, 7, sub | 0x70);
    dir(0x40, 0, 1), entry(0x50, 1, sub | 0x88);
    dir(0x58, 1, 0), entry(0x68, sub | 0xCE, sub | 0xA0);  // ">TINDLEWICK SCRIPT<"
    dir(0x70, 0, 1), entry(0x80, 0x409, 0xF8);
    dir(0x88, 0, 1), entry(0x98, 0x409, 0x108);
    dir(0xA0, 0, 2), entry(0xB0, 0x407, 0x118), entry(0xB8, 0x409, 0x128);
    text(0xC0, u"MYTYPE");
    text(0xCE, kScriptName);
    data(0xF8, 0x138, kCustomBytes);
    data(0x108, 0x148, kIconBytes);
    data(0x118, 0x158, "old script");
    data(0x128, 0x168, "old script en");
    return r;
}

struct Options {
    bool with_resources = false;
    bool section_after_resources = false;  // a ".reloc" after ".rsrc"
    bool fill_header_slack = false;        // no room for another section header
    Bytes overlay = {};
};

// Sections at RVA 0x1000 (.text), then .rsrc and .reloc as asked.
inline Bytes build(const Options& options) {
    struct Section {
        std::string name;
        Bytes data;
        uint32_t flags;
    };
    std::vector<Section> sections{{".text", Bytes{0xC3}, 0x60000020}};
    uint32_t resource_rva = 0;
    if (options.with_resources) {
        resource_rva = 0x1000 + kSectionAlignment * static_cast<uint32_t>(sections.size());
        sections.push_back({".rsrc", sample_resources(resource_rva), 0x40000040});
    }
    if (options.section_after_resources) sections.push_back({".reloc", Bytes(12, 0x5A), 0x42000040});

    Bytes pe(0x200, 0);
    pe[0] = 'M', pe[1] = 'Z';
    set32(pe, 0x3C, kPeOffset);
    pe[kPeOffset] = 'P', pe[kPeOffset + 1] = 'E';
    set16(pe, kPeOffset + 4, 0x14C);
    set16(pe, kPeOffset + 6, static_cast<uint32_t>(sections.size()));
    set16(pe, kPeOffset + 20, 224);
    set16(pe, kPeOffset + 22, 0x0102);
    set16(pe, kOptional, 0x10B);
    set32(pe, kOptional + 16, 0x1000);  // entry point
    set32(pe, kOptional + 28, 0x400000);
    set32(pe, kOptional + 32, kSectionAlignment);
    set32(pe, kOptional + 36, kFileAlignment);
    set16(pe, kOptional + 40, 4);  // OS and subsystem versions
    set16(pe, kOptional + 48, 4);
    set32(pe, kOptional + 60, 0x200);
    set16(pe, kOptional + 68, 3);  // console
    set32(pe, kOptional + 92, 16);
    if (resource_rva != 0) {
        set32(pe, kOptional + 96 + 16, resource_rva);
        set32(pe, kOptional + 96 + 20, static_cast<uint32_t>(sections[1].data.size()));
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        const uint32_t at = kSectionTable + 40 * static_cast<uint32_t>(i);
        std::copy(s.name.begin(), s.name.end(), pe.begin() + at);
        const auto raw_offset = static_cast<uint32_t>(pe.size());
        const uint32_t raw_size = align(static_cast<uint32_t>(s.data.size()), kFileAlignment);
        set32(pe, at + 8, static_cast<uint32_t>(s.data.size()));
        set32(pe, at + 12, 0x1000 + kSectionAlignment * static_cast<uint32_t>(i));
        set32(pe, at + 16, raw_size);
        set32(pe, at + 20, raw_offset);
        set32(pe, at + 36, s.flags);
        pe.insert(pe.end(), s.data.begin(), s.data.end());
        pe.resize(raw_offset + raw_size, 0);
    }
    set32(pe, kOptional + 56, 0x1000 + kSectionAlignment * static_cast<uint32_t>(sections.size()));
    if (options.fill_header_slack)
        std::fill(pe.begin() + kSectionTable + 40 * static_cast<std::ptrdiff_t>(sections.size()), pe.begin() + 0x200, 0xCC);
    pe.insert(pe.end(), options.overlay.begin(), options.overlay.end());
    return pe;
}

// The standard PE checksum, written out here independently of the compiler.
inline uint32_t checksum(const Bytes& file) {
    const std::size_t skip = kOptional + 64;
    uint64_t sum = 0;
    for (std::size_t i = 0; i < file.size(); i += 2) {
        if (i == skip || i == skip + 2) continue;
        sum += file[i] | (i + 1 < file.size() ? file[i + 1] << 8 : 0);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<uint32_t>(((sum & 0xFFFF) + (sum >> 16)) + file.size());
}

}  // namespace test_pe
