#include "lib/clipboard_format.h"

#include <cstring>

namespace tdw::lib::clip {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool StartsWith(StringView s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || s[i] != char16_t(prefix[i])) return false;
    return true;
}

bool Equals(StringView s, const char* word) { return StartsWith(s, word) && s.size() == std::strlen(word); }

// Standard format numbers.
constexpr uint32_t kText = 1, kBitmap = 2, kOemText = 7, kDib = 8, kEnhMetafile = 14, kDibV5 = 17,
                   kDspEnhMetafile = 142;
constexpr uint32_t kFirstRegistered = 0xC000, kLastRegistered = 0xFFFF;

}  // namespace

void SavedClipboardWriter::Add(uint32_t format, const void* data, uint32_t size) {
    PutU32(bytes_, format);
    PutU32(bytes_, size);
    const auto* p = static_cast<const uint8_t*>(data);
    if (size) bytes_.insert(bytes_.end(), p, p + size);
    ++records_;
}

std::vector<uint8_t> SavedClipboardWriter::Finish() {
    PutU32(bytes_, 0);
    if (bytes_.size() & 1) bytes_.push_back(0);
    return std::move(bytes_);
}

bool SavedClipboardReader::Next(SavedRecord& record) {
    if (size_ - pos_ < 4) return false;
    uint32_t format = GetU32(data_ + pos_);
    if (format == 0 || size_ - pos_ < 8) return false;
    uint32_t size = GetU32(data_ + pos_ + 4);
    if (size_ - pos_ - 8 < size) return false;  // the data would run past the end
    record.format = format;
    record.size = size;
    record.data = data_ + pos_ + 8;
    pos_ += 8 + size_t(size);
    return true;
}

SaveAction ActionForFormat(uint32_t format, StringView name, bool& dibSeen) {
    switch (format) {
    case kText:
    case kBitmap:
    case kOemText:
    case kEnhMetafile:
    case kDspEnhMetafile:
        return SaveAction::Skip;  // synthesised by the system from the formats that are kept
    case kDib:
    case kDibV5:
        if (dibSeen) return SaveAction::Skip;
        dibSeen = true;
        return SaveAction::Read;
    default:
        break;
    }
    if (format < kFirstRegistered || format > kLastRegistered) return SaveAction::Read;
    // OLE's links and embeddings refer to live objects and cannot be restored.
    if (StartsWith(name, "Link Source") || Equals(name, "ObjectLink") || Equals(name, "OwnerLink") ||
        Equals(name, "Native") || Equals(name, "Embed Source"))
        return SaveAction::Skip;
    if (Equals(name, "MSDEVColumnSelect") || Equals(name, "MSDEVLineSelect")) return SaveAction::Empty;
    return SaveAction::Read;
}

}  // namespace tdw::lib::clip
