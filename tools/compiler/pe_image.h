// A PE32 executable held in memory: header parsing, section lookup, and the
// one structural edit the compiler needs (giving the resources a new home).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tdwc {

inline constexpr std::size_t kResourceDirectoryIndex = 2;

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct SectionHeader {
    std::array<uint8_t, 8> name{};
    uint32_t virtual_size = 0;
    uint32_t virtual_address = 0;
    uint32_t raw_size = 0;
    uint32_t raw_offset = 0;
    uint32_t characteristics = 0;

    std::string name_text() const;
    // Extent in memory, as the loader maps it: the virtual size, or the raw
    // size when the virtual size is left 0.
    uint32_t memory_size() const { return virtual_size != 0 ? virtual_size : raw_size; }
};

class PeImage {
public:
    // Validates the DOS, file and optional headers and the section table.
    // Throws CompileError("not a PE32 executable") for anything that is not a
    // PE32 image, and "corrupt PE file: ..." for inconsistent headers.
    explicit PeImage(std::vector<uint8_t> file);

    const std::vector<uint8_t>& file() const { return file_; }
    const std::vector<SectionHeader>& sections() const { return sections_; }
    // A zero directory when the image has fewer directory slots than `index`.
    DataDirectory data_directory(std::size_t index) const;
    uint32_t size_of_image() const;
    uint32_t file_alignment() const { return file_alignment_; }
    uint32_t section_alignment() const { return section_alignment_; }

    // Index of the section whose memory range holds `rva`, or -1.
    int section_index_of(uint32_t rva) const;
    // The file bytes stored for [rva, rva + size); throws CompileError with
    // `corrupt_message` unless one section's raw data holds all of them.
    std::span<const uint8_t> bytes_at_rva(uint32_t rva, uint32_t size, const char* corrupt_message) const;
    // The file bytes from `rva` to the end of its section's raw data.
    std::span<const uint8_t> bytes_from_rva(uint32_t rva, const char* corrupt_message) const;

    // Stores new resource data and points data directory 2 at it. `build`
    // receives the RVA the data will live at (resource tables hold absolute
    // RVAs). The current ".rsrc" section is rewritten in place when it is
    // the image's last section and starts with the directory; otherwise a new
    // ".rsrc" section is appended. Bytes after the last section (overlay) are
    // kept after the data. The checksum is recomputed.
    void replace_resources(const std::function<std::vector<uint8_t>(uint32_t rva)>& build);

    // The standard PE checksum of `file`, skipping the 4 bytes at `checksum_offset`.
    static uint32_t compute_checksum(std::span<const uint8_t> file, std::size_t checksum_offset);
    std::size_t checksum_offset() const { return optional_offset_ + 64; }

private:
    uint32_t raw_end() const;
    bool can_rewrite_in_place(std::size_t section, DataDirectory resources) const;
    void rewrite_section_in_place(std::size_t section, const std::function<std::vector<uint8_t>(uint32_t)>& build);
    void append_section(const std::function<std::vector<uint8_t>(uint32_t)>& build);
    void splice_raw_data(uint32_t start, uint32_t old_end, std::vector<uint8_t> data);
    void finish_resource_update(std::size_t section, uint32_t data_size, int64_t initialized_data_change);
    void write_section_header(std::size_t index);
    void update_checksum();

    std::vector<uint8_t> file_;
    std::size_t file_header_offset_ = 0;
    std::size_t optional_offset_ = 0;
    std::size_t section_table_offset_ = 0;
    uint32_t directory_count_ = 0;
    uint32_t size_of_headers_ = 0;
    uint32_t file_alignment_ = 0;
    uint32_t section_alignment_ = 0;
    std::vector<SectionHeader> sections_;
};

}  // namespace tdwc
