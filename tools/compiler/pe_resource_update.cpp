// PeImage::replace_resources: where new resource data goes in the file, and
// the header fields that must follow it.
#include <algorithm>
#include <limits>

#include "byte_io.h"
#include "compile_error.h"
#include "pe_image.h"

namespace tdwc {

namespace {

constexpr std::size_t kSectionHeaderSize = 40;
constexpr uint32_t kResourceSectionFlags = 0x40000040;  // initialized data, readable
constexpr std::size_t kCertificateDirectoryIndex = 4;   // holds a file offset, not an RVA
constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

uint32_t checked_u32(uint64_t value) {
    if (value > kMax32) throw CompileError("resource data too large for a PE32 image");
    return static_cast<uint32_t>(value);
}

uint32_t raw_end_of(const SectionHeader& s) { return s.raw_size == 0 ? 0 : s.raw_offset + s.raw_size; }

}  // namespace

void PeImage::replace_resources(const std::function<std::vector<uint8_t>(uint32_t)>& build) {
    if (directory_count_ <= kResourceDirectoryIndex)
        throw CompileError("corrupt PE file: the optional header has no resource directory slot");
    const DataDirectory resources = data_directory(kResourceDirectoryIndex);
    const int section = resources.rva == 0 ? -1 : section_index_of(resources.rva);
    if (section >= 0 && can_rewrite_in_place(static_cast<std::size_t>(section), resources))
        rewrite_section_in_place(static_cast<std::size_t>(section), build);
    else
        append_section(build);
    update_checksum();
}

// End of the last section's raw data: where any overlay begins.
uint32_t PeImage::raw_end() const {
    uint32_t end = size_of_headers_;
    for (const SectionHeader& s : sections_) end = std::max(end, raw_end_of(s));
    return end;
}

// Only a section that holds nothing but the resources, is last in memory, and
// whose file bytes lie wholly after the headers and every other section's,
// may change size without moving or overwriting anything else. A linker's
// ".rsrc" section is such a section; for anything less certain (a crafted
// file whose raw data overlaps the headers or another section) a new section
// is appended and the old one left untouched.
bool PeImage::can_rewrite_in_place(std::size_t section, DataDirectory resources) const {
    const SectionHeader& target = sections_[section];
    if (resources.rva != target.virtual_address || resources.size == 0 || target.raw_size == 0) return false;
    if (target.name_text() != ".rsrc") return false;
    const uint64_t headers_end =
        std::max<uint64_t>(size_of_headers_, section_table_offset_ + kSectionHeaderSize * sections_.size());
    if (target.raw_offset < headers_end) return false;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i == section) continue;
        const SectionHeader& other = sections_[i];
        if (other.virtual_address > target.virtual_address) return false;
        if (raw_end_of(other) > target.raw_offset) return false;
    }
    return true;
}

void PeImage::rewrite_section_in_place(std::size_t index, const std::function<std::vector<uint8_t>(uint32_t)>& build) {
    SectionHeader& s = sections_[index];
    std::vector<uint8_t> data = build(s.virtual_address);
    const uint32_t data_size = checked_u32(data.size());
    checked_u32(uint64_t{s.virtual_address} + data_size);
    const uint32_t new_raw_size = checked_u32(align_up(data_size, file_alignment_));
    const uint32_t old_raw_size = s.raw_size;
    data.resize(new_raw_size);
    splice_raw_data(s.raw_offset, raw_end_of(s), std::move(data));
    s.virtual_size = data_size;
    s.raw_size = new_raw_size;
    write_section_header(index);
    finish_resource_update(index, data_size, int64_t{new_raw_size} - old_raw_size);
}

void PeImage::append_section(const std::function<std::vector<uint8_t>(uint32_t)>& build) {
    const std::size_t header_at = section_table_offset_ + kSectionHeaderSize * sections_.size();
    uint64_t first_raw = file_.size();
    uint64_t memory_end = size_of_headers_;
    for (const SectionHeader& s : sections_) {
        if (s.raw_size != 0) first_raw = std::min<uint64_t>(first_raw, s.raw_offset);
        memory_end = std::max(memory_end, uint64_t{s.virtual_address} + s.memory_size());
    }
    const bool room = sections_.size() < 0xFFFF && header_at + kSectionHeaderSize <= size_of_headers_ &&
                      header_at + kSectionHeaderSize <= first_raw &&
                      std::all_of(file_.begin() + static_cast<std::ptrdiff_t>(header_at),
                                  file_.begin() + static_cast<std::ptrdiff_t>(header_at + kSectionHeaderSize),
                                  [](uint8_t b) { return b == 0; });
    if (!room) throw CompileError("no room in the PE headers for another section header");

    const uint32_t rva = checked_u32(align_up(memory_end, section_alignment_));
    const uint32_t old_end = raw_end();
    const uint32_t raw_offset = checked_u32(align_up(old_end, file_alignment_));
    std::vector<uint8_t> data = build(rva);
    const uint32_t data_size = checked_u32(data.size());
    checked_u32(uint64_t{rva} + data_size);
    const uint32_t raw_size = checked_u32(align_up(data_size, file_alignment_));
    checked_u32(uint64_t{raw_offset} + raw_size);

    std::vector<uint8_t> block(raw_offset - old_end, 0);
    block.insert(block.end(), data.begin(), data.end());
    block.resize(block.size() + (raw_size - data_size), 0);
    splice_raw_data(old_end, old_end, std::move(block));

    SectionHeader s;
    std::copy_n(".rsrc", 5, s.name.begin());
    s.virtual_size = data_size;
    s.virtual_address = rva;
    s.raw_size = raw_size;
    s.raw_offset = raw_offset;
    s.characteristics = kResourceSectionFlags;
    sections_.push_back(s);
    put_u16(file_, file_header_offset_ + 2, static_cast<uint16_t>(sections_.size()));
    write_section_header(sections_.size() - 1);
    finish_resource_update(sections_.size() - 1, data_size, raw_size);
}

// Replaces file bytes [start, old_end) with `data`. File offsets that point
// past old_end (the COFF symbol table, an attached certificate) move along;
// one that points past the end of the file points at nothing and is kept.
void PeImage::splice_raw_data(uint32_t start, uint32_t old_end, std::vector<uint8_t> data) {
    const int64_t shift = static_cast<int64_t>(data.size()) - (int64_t{old_end} - start);
    const std::size_t old_size = file_.size();
    std::vector<uint8_t> rebuilt(file_.begin(), file_.begin() + start);
    rebuilt.insert(rebuilt.end(), data.begin(), data.end());
    rebuilt.insert(rebuilt.end(), file_.begin() + old_end, file_.end());
    file_ = std::move(rebuilt);

    auto move_offset = [&](std::size_t field) {
        const uint32_t offset = ByteReader(file_, "corrupt PE file").u32(field);
        if (offset != 0 && offset >= old_end && offset <= old_size)
            put_u32(file_, field, checked_u32(static_cast<uint64_t>(offset + shift)));
    };
    move_offset(file_header_offset_ + 8);  // PointerToSymbolTable
    if (directory_count_ > kCertificateDirectoryIndex) move_offset(optional_offset_ + 96 + 8 * kCertificateDirectoryIndex);
}

void PeImage::finish_resource_update(std::size_t section, uint32_t data_size, int64_t initialized_data_change) {
    const std::size_t directory = optional_offset_ + 96 + 8 * kResourceDirectoryIndex;
    put_u32(file_, directory, sections_[section].virtual_address);
    put_u32(file_, directory + 4, data_size);

    uint64_t memory_end = size_of_headers_;
    for (const SectionHeader& s : sections_)
        memory_end = std::max(memory_end, uint64_t{s.virtual_address} + s.memory_size());
    put_u32(file_, optional_offset_ + 56, checked_u32(align_up(memory_end, section_alignment_)));

    const ByteReader h(file_, "corrupt PE file");
    const int64_t initialized = int64_t{h.u32(optional_offset_ + 8)} + initialized_data_change;
    put_u32(file_, optional_offset_ + 8, static_cast<uint32_t>(std::clamp<int64_t>(initialized, 0, kMax32)));
}

void PeImage::write_section_header(std::size_t index) {
    const SectionHeader& s = sections_[index];
    const std::size_t at = section_table_offset_ + kSectionHeaderSize * index;
    std::copy(s.name.begin(), s.name.end(), file_.begin() + static_cast<std::ptrdiff_t>(at));
    put_u32(file_, at + 8, s.virtual_size);
    put_u32(file_, at + 12, s.virtual_address);
    put_u32(file_, at + 16, s.raw_size);
    put_u32(file_, at + 20, s.raw_offset);
    put_u32(file_, at + 36, s.characteristics);
}

}  // namespace tdwc
