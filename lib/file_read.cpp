// FileRead / 读文件: a whole file as text (decoded by its byte-order mark or the code page)
// or, with "RAW", as a Buffer.
//
// Text is decoded chunk by chunk straight into the result's text block, so reading a file
// of N bytes needs at most 2N bytes for the text (N characters) plus one chunk.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/file_options.h"
#include "lib/file_read.h"
#include "lib/file_status.h"
#include "lib/text_codec.h"
#include "objects/buffer_object.h"
#include "objects/value_util.h"
#include "platform/fs_errors.h"
#include "platform/fs_file.h"

namespace tdw::lib {

namespace {

constexpr size_t kChunk = size_t(1) << 20;
constexpr uint64_t kMaxBytes = 0xFFFFFFFFull;  // sizes of 4 GiB or more cannot be held

// Replaces each CR LF by LF in place; returns the new length.
size_t CollapseCrLf(char16_t* s, size_t n) {
    size_t w = 0;
    for (size_t r = 0; r < n; ++r) {
        if (s[r] == u'\r' && r + 1 < n && s[r + 1] == u'\n') continue;
        s[w++] = s[r];
    }
    return w;
}

ExecResult OutOfMemory() { return ThrowError(ErrorClass::MemoryError, u"Out of memory."); }

ExecResult ReadRaw(ResultToken& result, platform::FileHandle& file, size_t size) {
    auto* data = static_cast<uint8_t*>(size ? std::malloc(size) : nullptr);
    if (size && !data) return OutOfMemory();
    size_t got = 0;
    if (!file.ReadFull(data, size, got)) {
        std::free(data);
        return RaiseOSError(file.lastError());
    }
    auto* buffer = new BufferObject();
    buffer->Adopt(data, got);
    result.AdoptObject(buffer);
    return ExecResult::Ok;
}

ExecResult ReadText(ResultToken& result, platform::FileHandle& file, size_t size, uint32_t codePage, bool newlines) {
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[kChunk < size ? kChunk : size]);
    if (!chunk) return OutOfMemory();
    size_t chunkSize = kChunk < size ? kChunk : size;
    size_t got = 0;
    if (!file.ReadFull(chunk.get(), chunkSize, got)) return RaiseOSError(file.lastError());
    if (got < chunkSize) size = got;  // the file shrank while being read

    codec::Bom bom = codec::DetectBom(chunk.get(), got);
    uint32_t cp = bom != codec::Bom::None ? codec::BomCodePage(bom) : codec::ResolveCodePage(codePage);
    size_t skip = codec::BomSize(bom);
    size_t capacity = codec::MaxDecodedChars(size - skip);
    if (cp == codec::kCodePageUtf16) capacity = (size - skip) / 2 + 1;

    // A text block holds at most 2^32 - 2 characters, and its byte size must not wrap on a
    // 32-bit target.
    if (capacity >= 0xFFFFFFFEu || capacity > (SIZE_MAX - 64) / sizeof(char16_t)) return OutOfMemory();
    TextBlock* block = nullptr;
    try {
        block = TextBlock::Make(StringView(), capacity);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    Value text = Value::AdoptText(block);  // released on every failure path
    size_t length = 0;
    size_t pending = got - skip;  // undecoded bytes at the front of the chunk
    std::memmove(chunk.get(), chunk.get() + skip, pending);
    size_t remaining = size - got;  // bytes still in the file
    for (;;) {
        bool final = remaining == 0;
        size_t used = 0;
        // Never more characters than bytes, so the block's capacity always has room.
        length += codec::DecodeInto(cp, chunk.get(), pending, final, block->chars + length, used);
        std::memmove(chunk.get(), chunk.get() + used, pending - used);
        pending -= used;
        if (final) break;
        size_t want = chunkSize - pending;
        if (want > remaining) want = remaining;
        size_t more = 0;
        if (!file.ReadFull(chunk.get() + pending, want, more)) return RaiseOSError(file.lastError());
        pending += more;
        remaining = more < want ? 0 : remaining - more;
    }
    if (length == 0 && size > skip) return RaiseOSError(platform::kErrorNoUnicodeTranslation);
    if (newlines) length = CollapseCrLf(block->chars, length);
    block->length = uint32_t(length);
    block->chars[length] = 0;
    result.value = std::move(text);
    return ExecResult::Ok;
}

}  // namespace

void BuiltIn_FileRead(ResultToken& result, Value** params, int count, int) {
    String scratch, optionScratch;
    StringView path, optionText;
    if (!TextArg(result, params, count, 0, scratch, path)) return;
    if (!TextArg(result, params, count, 1, optionScratch, optionText)) return;
    FileOptions options;
    if (!ParseFileOptions(optionText, true, options)) return RaiseError(result, ErrorClass::ValueError, u"Invalid option.");
    uint32_t codePage = options.hasEncoding ? options.codePage : ThreadFileCodePage();

    platform::FileHandle file;
    platform::FileOpenOptions open;
    open.access = platform::FileAccess::Read;
    open.creation = platform::FileCreation::OpenExisting;
    open.share = platform::kShareRead | platform::kShareWrite;
    open.sequential = true;
    if (uint32_t err = file.Open(path, open)) return Raise(result, RaiseOSError(err));
    int64_t fileSize = 0;
    if (!file.Size(fileSize)) return Raise(result, RaiseOSError(file.lastError()));
    uint64_t size = uint64_t(fileSize);
    if (options.hasLimit && options.limit < size) size = options.limit;
    if (size > kMaxBytes || size > SIZE_MAX) return RaiseError(result, ErrorClass::MemoryError, u"Out of memory.");
    SetThreadLastError(0);
    if (size == 0) {
        if (options.raw) result.AdoptObject(new BufferObject());
        else result.SetEmpty();
        return;
    }
    ExecResult r = options.raw ? ReadRaw(result, file, size_t(size))
                               : ReadText(result, file, size_t(size), codePage, options.translateNewlines);
    if (r != ExecResult::Ok) Raise(result, r);
}

}  // namespace tdw::lib
