// PE32 header parsing, RVA lookup and the checksum.
#include "pe_image.h"

#include <algorithm>

#include "byte_io.h"
#include "compile_error.h"

namespace tdwc {

namespace {

constexpr const char* kNotPe32 = "not a PE32 executable";
constexpr const char* kTruncatedHeaders = "corrupt PE file: truncated headers";
constexpr uint16_t kPe32Magic = 0x10B;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kOptionalHeaderFixedSize = 96;  // fields before the data directories
constexpr uint32_t kMaxDirectories = 16;
constexpr uint32_t kMaxFileAlignment = 0x10000;

bool is_power_of_two(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

std::string SectionHeader::name_text() const {
    std::string text;
    for (uint8_t c : name) {
        if (c == 0) break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

PeImage::PeImage(std::vector<uint8_t> file) : file_(std::move(file)) {
    const ByteReader pe(file_, kNotPe32);
    if (!pe.fits(0, 64) || pe.u16(0) != 0x5A4D) throw CompileError(kNotPe32);  // "MZ"
    const uint32_t pe_offset = pe.u32(0x3C);
    if (!pe.fits(pe_offset, 4 + 20 + 2) || pe.u32(pe_offset) != 0x00004550)  // "PE\0\0"
        throw CompileError(kNotPe32);
    file_header_offset_ = std::size_t{pe_offset} + 4;
    optional_offset_ = file_header_offset_ + 20;
    if (pe.u16(optional_offset_) != kPe32Magic) throw CompileError(kNotPe32);

    const ByteReader h(file_, kTruncatedHeaders);
    const uint16_t section_count = h.u16(file_header_offset_ + 2);
    const uint16_t optional_size = h.u16(file_header_offset_ + 16);
    if (optional_size < kOptionalHeaderFixedSize) throw CompileError("corrupt PE file: optional header too small");
    h.require(optional_offset_, optional_size);
    section_alignment_ = h.u32(optional_offset_ + 32);
    file_alignment_ = h.u32(optional_offset_ + 36);
    // Images use 512 to 64K; a larger file alignment would pad every section written out.
    if (!is_power_of_two(section_alignment_) || !is_power_of_two(file_alignment_) ||
        file_alignment_ > kMaxFileAlignment)
        throw CompileError("corrupt PE file: bad section or file alignment");
    size_of_headers_ = h.u32(optional_offset_ + 60);
    if (size_of_headers_ > file_.size()) throw CompileError(kTruncatedHeaders);
    const uint32_t slots = static_cast<uint32_t>((optional_size - kOptionalHeaderFixedSize) / 8);
    directory_count_ = std::min({h.u32(optional_offset_ + 92), slots, kMaxDirectories});

    section_table_offset_ = optional_offset_ + optional_size;
    h.require(section_table_offset_, kSectionHeaderSize * section_count);
    for (std::size_t i = 0; i < section_count; ++i) {
        const std::size_t at = section_table_offset_ + kSectionHeaderSize * i;
        SectionHeader s;
        std::copy_n(file_.begin() + static_cast<std::ptrdiff_t>(at), 8, s.name.begin());
        s.virtual_size = h.u32(at + 8);
        s.virtual_address = h.u32(at + 12);
        s.raw_size = h.u32(at + 16);
        s.raw_offset = h.u32(at + 20);
        s.characteristics = h.u32(at + 36);
        if (s.raw_size != 0 && !h.fits(s.raw_offset, s.raw_size))
            throw CompileError("corrupt PE file: section \"" + s.name_text() + "\" extends past the end of the file");
        sections_.push_back(s);
    }
}

DataDirectory PeImage::data_directory(std::size_t index) const {
    if (index >= directory_count_) return {};
    const ByteReader h(file_, kTruncatedHeaders);
    const std::size_t at = optional_offset_ + kOptionalHeaderFixedSize + 8 * index;
    return {h.u32(at), h.u32(at + 4)};
}

uint32_t PeImage::size_of_image() const { return ByteReader(file_, kTruncatedHeaders).u32(optional_offset_ + 56); }

int PeImage::section_index_of(uint32_t rva) const {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const SectionHeader& s = sections_[i];
        if (rva >= s.virtual_address && rva - s.virtual_address < s.memory_size()) return static_cast<int>(i);
    }
    return -1;
}

std::span<const uint8_t> PeImage::bytes_at_rva(uint32_t rva, uint32_t size, const char* corrupt_message) const {
    if (size == 0) return {};  // an empty resource may point anywhere, even past its section
    const std::span<const uint8_t> rest = bytes_from_rva(rva, corrupt_message);
    if (size > rest.size()) throw CompileError(corrupt_message);
    return rest.first(size);
}

std::span<const uint8_t> PeImage::bytes_from_rva(uint32_t rva, const char* corrupt_message) const {
    const int index = section_index_of(rva);
    if (index < 0) throw CompileError(corrupt_message);
    const SectionHeader& s = sections_[static_cast<std::size_t>(index)];
    const uint32_t delta = rva - s.virtual_address;
    const uint32_t stored = std::min(s.raw_size, s.memory_size());
    if (delta >= stored) throw CompileError(corrupt_message);
    return std::span<const uint8_t>(file_).subspan(std::size_t{s.raw_offset} + delta, stored - delta);
}

uint32_t PeImage::compute_checksum(std::span<const uint8_t> file, std::size_t checksum_offset) {
    auto byte_at = [&](std::size_t i) -> uint32_t {
        if (i >= file.size() || (i >= checksum_offset && i < checksum_offset + 4)) return 0;
        return file[i];
    };
    uint64_t sum = 0;
    for (std::size_t i = 0; i < file.size(); i += 2) {
        sum += byte_at(i) | byte_at(i + 1) << 8;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + file.size());
}

void PeImage::update_checksum() { put_u32(file_, checksum_offset(), compute_checksum(file_, checksum_offset())); }

}  // namespace tdwc
