// Encoding-aware text streams: a reader/writer over a file (TextFile) or a block of memory
// (TextMem), with an 8 KB read buffer, a pending-write buffer and line-ending translation.
//
// Positions are byte offsets. Reads take buffered bytes first; writes are held until the
// buffer fills or until a seek, a position or length query, a raw access or Close. Every
// failure of the underlying file keeps its system error code in lastError(); a flush that
// fails makes the operation that caused it fail, so no write is dropped silently.
//
//   TextFile f;
//   if (uint32_t err = f.Open(u"a.txt", kStreamRead | kStreamEolCrlf | kStreamShareAll, 65001)) ...
//   String line;
//   while (f.ReadLine(line)) ...
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "exec/text.h"
#include "platform/fs_file.h"

namespace tdw {

// The flags word of a stream: access mode in the low bits, then options.
inline constexpr uint32_t kStreamRead = 0;
inline constexpr uint32_t kStreamWrite = 1;
inline constexpr uint32_t kStreamAppend = 2;
inline constexpr uint32_t kStreamUpdate = 3;  // read/write
inline constexpr uint32_t kStreamAccessMask = 3;
inline constexpr uint32_t kStreamEolCrlf = 4;  // CR LF read as LF; LF written as CR LF
inline constexpr uint32_t kStreamEolCr = 8;  // a lone CR read as LF
inline constexpr uint32_t kStreamBomUtf8 = 0x10;  // write EF BB BF to a new or empty file
inline constexpr uint32_t kStreamBomUtf16 = 0x20;  // write FF FE to a new or empty file
inline constexpr uint32_t kStreamShareRead = 0x100;
inline constexpr uint32_t kStreamShareWrite = 0x200;
inline constexpr uint32_t kStreamShareDelete = 0x400;
inline constexpr uint32_t kStreamShareAll = 0x700;
inline constexpr uint32_t kStreamHandle = 0x10000000;  // the target is an open handle; it is neither opened nor closed

// The byte-order-mark option that goes with an encoding (none for the -RAW forms).
uint32_t BomOptionFor(uint32_t flaggedCodePage);

class TextStream {
public:
    static constexpr size_t kBufferSize = 8192;
    static constexpr size_t kMaxLineChars = 65535;

    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;
    virtual ~TextStream() = default;

    uint32_t flags() const { return flags_; }
    uint32_t codePage() const { return codePage_; }
    // Changes the code page for later reads and writes (0: the ANSI code page).
    void SetCodePage(uint32_t cp);
    // Turns the LF-to-CR-LF translation of later writes on or off.
    void SetLineEndTranslation(bool on) { flags_ = on ? (flags_ | kStreamEolCrlf) : (flags_ & ~kStreamEolCrlf); }
    uint32_t lastError() const { return lastError_; }

    // Text. The Read forms return what they could read (empty at the end).
    // Reads at most `maxChars` UTF-16 units.
    String Read(size_t maxChars);
    String ReadAll();
    // Reads up to and including the next LF (at most kMaxLineChars units) and returns the
    // line without that LF. Returns false at the end of the data.
    bool ReadLine(String& line);
    // Encodes and queues the text; `bytes` is how many bytes it became. False when a flush
    // failed (lastError() says why).
    bool Write(StringView text, size_t& bytes);

    // Bytes.
    bool ReadRaw(void* buffer, size_t size, size_t& got);
    bool WriteRaw(const void* data, size_t size, size_t& written);

    // Origin: 0 start, 1 current, 2 end. False on failure.
    bool Seek(int64_t distance, int origin);
    // The current position as scripts see it (buffered reads and pending writes included).
    bool Tell(int64_t& position);
    bool Length(int64_t& length);
    // Truncates or extends; the position stays at or before the new end.
    bool SetLength(int64_t length);
    bool AtEOF();
    bool Flush();
    // Flushes and releases the target; false when the flush or the release failed.
    virtual bool Close();

protected:
    TextStream() = default;
    void Start(uint32_t flags, uint32_t cp);
    // Reads the start of the data and follows a byte-order mark found there.
    void DetectBomAtStart();
    // Writes the byte-order mark chosen by the options into an empty target.
    bool WriteBomIfEmpty();
    // Returns the buffered-but-unread bytes to the target, so it is at the logical position.
    bool DropReadBuffer();

    // The target's raw operations; each keeps the error code in lastError_ on failure.
    virtual bool RawRead(void* buffer, size_t size, size_t& got) = 0;
    virtual bool RawWrite(const void* data, size_t size, size_t& written) = 0;
    virtual bool RawSeek(int64_t distance, int origin, int64_t& newPosition) = 0;
    virtual bool RawSize(int64_t& size) = 0;
    virtual bool RawSetSize(int64_t size) = 0;
    virtual bool RawClose() = 0;

    uint32_t lastError_ = 0;
    int64_t rawPos_ = 0;  // where the target's own position is

private:
    bool CanRead() const { return (flags_ & kStreamAccessMask) != kStreamWrite; }
    // Moves unread bytes to the front and reads more; false when nothing new arrived.
    bool Fill();
    // Decodes the character `offset` bytes after the read position without consuming it;
    // 0 at the end.
    int PeekChar(char16_t out[2], size_t& byteLength, size_t offset = 0);
    size_t ReadChars(String& out, size_t maxChars, bool stopAtLf);
    bool QueueBytes(const char* data, size_t size);

    uint32_t flags_ = 0;
    uint32_t codePage_ = 0;  // resolved: never 0, no flag bits
    std::unique_ptr<uint8_t[]> buffer_{new uint8_t[kBufferSize]};
    size_t bufferLength_ = 0;
    size_t bufferPos_ = 0;
    bool atEnd_ = false;          // the last fill found no more data
    char16_t pendingLow_ = 0;     // second half of a surrogate pair split by a Read(n)
    std::string pendingWrite_;
    char16_t lastWritten_ = 0;    // for LF translation across writes
};

class TextFile : public TextStream {
public:
    TextFile() = default;
    ~TextFile() override;
    // Opens `path` (or, with kStreamHandle, uses `handle`). Returns 0 or the system error.
    // The path "*" is the standard input when reading and the standard output otherwise;
    // "**" is the standard error. These are used as handles and never closed.
    uint32_t Open(StringView path, uint32_t flags, uint32_t codePage, platform::NativeHandle handle = -1);
    platform::NativeHandle Handle();  // flushes first
    bool Close() override;

protected:
    bool RawRead(void* buffer, size_t size, size_t& got) override;
    bool RawWrite(const void* data, size_t size, size_t& written) override;
    bool RawSeek(int64_t distance, int origin, int64_t& newPosition) override;
    bool RawSize(int64_t& size) override;
    bool RawSetSize(int64_t size) override;
    bool RawClose() override;

private:
    platform::FileHandle file_;
};

// Reads from a block of memory; writing, seeking and resizing fail.
class TextMem : public TextStream {
public:
    TextMem() = default;
    ~TextMem() override;
    // `owned`: the block was allocated with new[] and is freed with the stream.
    void Open(const void* data, size_t size, bool owned, uint32_t flags, uint32_t codePage);
    bool Close() override;

protected:
    bool RawRead(void* buffer, size_t size, size_t& got) override;
    bool RawWrite(const void* data, size_t size, size_t& written) override;
    bool RawSeek(int64_t distance, int origin, int64_t& newPosition) override;
    bool RawSize(int64_t& size) override;
    bool RawSetSize(int64_t size) override;
    bool RawClose() override;

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool owned_ = false;
};

}  // namespace tdw
