// Little-endian reads and writes on byte buffers, with bounds checks on reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compile_error.h"

namespace tdwc {

// Reads fixed-size little-endian fields; any read past the end throws a
// CompileError carrying the message given at construction.
class ByteReader {
public:
    ByteReader(std::span<const uint8_t> data, const char* corrupt_message)
        : data_(data), corrupt_message_(corrupt_message) {}

    std::size_t size() const { return data_.size(); }
    bool fits(std::size_t offset, std::size_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    void require(std::size_t offset, std::size_t length) const {
        if (!fits(offset, length)) throw CompileError(corrupt_message_);
    }
    uint8_t u8(std::size_t offset) const {
        require(offset, 1);
        return data_[offset];
    }
    uint16_t u16(std::size_t offset) const {
        require(offset, 2);
        return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }
    uint32_t u32(std::size_t offset) const {
        require(offset, 4);
        return static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
               static_cast<uint32_t>(data_[offset + 2]) << 16 |
               static_cast<uint32_t>(data_[offset + 3]) << 24;
    }
    std::span<const uint8_t> bytes(std::size_t offset, std::size_t length) const {
        require(offset, length);
        return data_.subspan(offset, length);
    }

private:
    std::span<const uint8_t> data_;
    const char* corrupt_message_;
};

// Writes into a buffer the caller has already sized.
inline void put_u16(std::vector<uint8_t>& buf, std::size_t offset, uint16_t value) {
    buf.at(offset + 1);  // bounds check once for the whole field
    buf[offset] = static_cast<uint8_t>(value);
    buf[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void put_u32(std::vector<uint8_t>& buf, std::size_t offset, uint32_t value) {
    buf.at(offset + 3);
    for (int i = 0; i < 4; ++i) buf[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// 64-bit so that sums of 32-bit header fields cannot wrap; alignment > 0.
constexpr uint64_t align_up(uint64_t value, uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

}  // namespace tdwc
