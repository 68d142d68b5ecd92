// The saved-clipboard format (the data of ClipboardAll objects and of the files scripts
// write from them): records of {format, size, bytes}, little-endian, ended by format 0, the
// whole rounded up to an even number of bytes. Also which formats a save keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "exec/text.h"

namespace tdw::lib::clip {

// Builds a saved clipboard record by record.
class SavedClipboardWriter {
public:
    void Add(uint32_t format, const void* data, uint32_t size);
    // Appends the terminator and the padding byte; returns the finished bytes.
    std::vector<uint8_t> Finish();
    bool empty() const { return records_ == 0; }

private:
    std::vector<uint8_t> bytes_;
    size_t records_ = 0;
};

struct SavedRecord {
    uint32_t format = 0;
    uint32_t size = 0;
    const uint8_t* data = nullptr;
};

// Walks the complete records of a saved clipboard: stops at format 0, or at a record whose
// header or data would run past the end.
class SavedClipboardReader {
public:
    SavedClipboardReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Next(SavedRecord& record);

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

enum class SaveAction {
    Skip,   // the system makes it from another format, or it cannot be restored
    Empty,  // kept as a record of size 0
    Read,   // its memory block is saved byte for byte
};

// What a save does with one format. `name` is the registered name of formats 0xC000 and
// above; `dibSeen` carries across the enumeration (only the first device-independent
// bitmap format is kept).
SaveAction ActionForFormat(uint32_t format, StringView name, bool& dibSeen);

}  // namespace tdw::lib::clip
