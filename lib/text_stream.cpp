/*
 * Reads and writes encoded text through one byte buffer for reading and one for writing, on top of
 * the Raw operations that files and memory blocks supply. Reads go through Fill and the decoders;
 * writes are encoded into pendingWrite_ and leave through Flush. Reading flushes pending writes
 * first, and writing drops the read buffer first, so the two do not hold data at the same time.
 * rawPos_ follows the target's own position, and Tell corrects it by whatever is buffered. Start
 * must run before other use, since it resets this shared state.
 */
#include "lib/text_stream.h"
#include <cstring>
#include "lib/text_codec.h"
#include "platform/fs_errors.h"

namespace tdw {

using namespace codec;

namespace {

// CR LF to LF (kStreamEolCrlf) and lone CR to LF (kStreamEolCr), in place.
void TranslateLineEnds(String& text, size_t from, uint32_t flags) {
    if (!(flags & (kStreamEolCrlf | kStreamEolCr))) return;
    // The write index never passes the read index, so the text can shrink in place. With
    // kStreamEolCrlf "a\r\nb" becomes "a\nb" and w ends at 3.
    size_t w = from;
    for (size_t r = from; r < text.size(); ++r) {
        char16_t c = text[r];
        if (c == u'\r') {
            bool lf = r + 1 < text.size() && text[r + 1] == u'\n';
            // With kStreamEolCr alone a CR LF pair stays as it is, because neither branch applies.
            if (lf && (flags & kStreamEolCrlf)) {
                ++r;
                c = u'\n';
            } else if (!lf && (flags & kStreamEolCr)) {
                c = u'\n';
            }
        }
        text[w++] = c;
    }
    text.resize(w);
}

}  // namespace

uint32_t BomOptionFor(uint32_t flaggedCodePage) {
    // This test must come first; once the flag is known to be clear, the value can be compared
    // with the plain code pages.
    if (flaggedCodePage & kNoBomFlag) return 0;
    if (flaggedCodePage == kCodePageUtf8) return kStreamBomUtf8;
    if (flaggedCodePage == kCodePageUtf16) return kStreamBomUtf16;
    return 0;
}

// Also clears lastError_, so Open has to call this before it records an error. rawPos_ begins at
// 0; a stream on an existing handle corrects it afterwards.
void TextStream::Start(uint32_t flags, uint32_t cp) {
    flags_ = flags;
    codePage_ = ResolveCodePage(cp);
    bufferLength_ = bufferPos_ = 0;
    atEnd_ = false;
    pendingLow_ = 0;
    pendingWrite_.clear();
    lastWritten_ = 0;
    lastError_ = 0;
    rawPos_ = 0;
}

// The read buffer holds undecoded bytes, so bytes not yet consumed are decoded with the new code
// page.
void TextStream::SetCodePage(uint32_t cp) { codePage_ = ResolveCodePage(cp); }

// Reads more bytes behind the unread ones. False means that nothing was added, because of the end,
// a read error or a failed flush; the first two also set atEnd_. Unread bytes stay in the buffer
// in every case.
bool TextStream::Fill() {
    if (!pendingWrite_.empty() && !Flush()) return false;
    // Moves the unread tail to the front to make room. With 100 bytes held and 97 consumed, 3 move
    // and bufferLength_ becomes 3. The ranges may overlap, hence memmove.
    if (bufferPos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + bufferPos_, bufferLength_ - bufferPos_);
        bufferLength_ -= bufferPos_;
        bufferPos_ = 0;
    }
    if (bufferLength_ == kBufferSize) return true;
    size_t got = 0;
    bool ok = RawRead(buffer_.get() + bufferLength_, kBufferSize - bufferLength_, got);
    rawPos_ += int64_t(got);
    bufferLength_ += got;
    atEnd_ = !ok || got == 0;
    return !atEnd_;
}

bool TextStream::DropReadBuffer() {
    pendingLow_ = 0;
    atEnd_ = false;
    // The target stands behind all buffered bytes, while the caller is only at bufferPos_. With
    // 100 bytes held and 10 consumed, the target moves back by 90.
    size_t unread = bufferLength_ - bufferPos_;
    bufferLength_ = bufferPos_ = 0;
    if (unread == 0) return true;
    int64_t pos = 0;
    if (!RawSeek(-int64_t(unread), 1, pos)) return true;  // not seekable (a pipe): the bytes are gone
    rawPos_ = pos;
    return true;
}

// Decodes the character `offset` bytes after the read position without consuming it. Returns the
// number of UTF-16 units (0 at the end) and sets byteLength, which the caller adds to bufferPos_
// to consume it. The offset lets callers look behind a CR that is itself not consumed yet.
int TextStream::PeekChar(char16_t out[2], size_t& byteLength, size_t offset) {
    byteLength = 0;
    for (;;) {
        size_t avail = bufferLength_ - bufferPos_;
        avail = avail > offset ? avail - offset : 0;
        if (avail) {
            // A result of 0 means that the character's bytes are incomplete, so more are read.
            // atEnd_ tells the decoder when no more will come.
            int n = DecodeOneChar(codePage_, buffer_.get() + bufferPos_ + offset, avail, atEnd_, out, byteLength);
            if (n) return n;
        } else if (atEnd_) {
            return 0;
        }
        // Filling keeps every byte from the read position on, so `offset` stays valid.
        if (!Fill() && avail == 0) return 0;
    }
}

// Appends up to maxChars UTF-16 units to `out` and returns how many. With stopAtLf it stops after
// an LF, which is included in the output and in the count.
size_t TextStream::ReadChars(String& out, size_t maxChars, bool stopAtLf) {
    size_t count = 0;
    // The second half of a pair split by the previous call goes out first.
    if (pendingLow_ && maxChars) {
        out.push_back(pendingLow_);
        pendingLow_ = 0;
        ++count;
    }
    while (count < maxChars) {
        if (codePage_ == kCodePageUtf8) {
            // Plain ASCII needs no decoding and no line-end handling.
            const uint8_t* buf = buffer_.get();
            // Limits the run to the units still wanted. Comparing the remaining sizes first avoids
            // overflow when maxChars is huge.
            size_t end = bufferLength_ - bufferPos_ > maxChars - count ? bufferPos_ + (maxChars - count) : bufferLength_;
            size_t run = bufferPos_;
            while (run < end && buf[run] < 0x80 && buf[run] != '\r' && buf[run] != '\n') ++run;
            if (size_t n = run - bufferPos_) {
                size_t at = out.size();
                out.resize(at + n);
                for (size_t k = 0; k < n; ++k) out[at + k] = char16_t(buf[bufferPos_ + k]);
                bufferPos_ = run;
                count += n;
            }
            if (count >= maxChars) break;
        }
        char16_t ch[2];
        size_t len;
        int n = PeekChar(ch, len);
        if (n == 0) break;
        if (ch[0] == u'\r' && (flags_ & (kStreamEolCrlf | kStreamEolCr))) {
            char16_t next[2];
            size_t nextLen;
            // The CR is still unconsumed, so the lookahead starts `len` bytes further on. This
            // works even if the LF has yet to be read from the target.
            bool lf = PeekChar(next, nextLen, len) && next[0] == u'\n';
            if (lf && (flags_ & kStreamEolCrlf)) {
                // Consumes both characters but delivers a single LF, which counts as one unit.
                len += nextLen;
                ch[0] = u'\n';
            } else if (!lf && (flags_ & kStreamEolCr)) {
                ch[0] = u'\n';
            }
        }
        // Both halves of a pair are consumed here together, so a half that does not fit must be
        // kept in pendingLow_.
        bufferPos_ += len;
        out.push_back(ch[0]);
        ++count;
        if (n == 2) {
            if (count == maxChars) {
                pendingLow_ = ch[1];  // the caller asked for one unit less than the pair
                break;
            }
            out.push_back(ch[1]);
            ++count;
        }
        if (stopAtLf && ch[0] == u'\n') break;
    }
    return count;
}

String TextStream::Read(size_t maxChars) {
    String out;
    if (maxChars == 0) return out;
    out.reserve(maxChars < kBufferSize ? maxChars : kBufferSize);
    ReadChars(out, maxChars, false);
    return out;
}

String TextStream::ReadAll() {
    String out;
    if (pendingLow_) {
        out.push_back(pendingLow_);
        pendingLow_ = 0;
    }
    int64_t pos = 0, length = 0;
    // Only a size estimate to save reallocations; a target without a known length is read all the
    // same.
    if (Tell(pos) && Length(length) && length > pos) out.reserve(MaxDecodedChars(size_t(length - pos)));
    // Line ends are translated afterwards over the whole text, so a CR LF split between two
    // fills needs no special care; the pending unit above is never a CR.
    size_t start = out.size();
    for (;;) {
        size_t avail = bufferLength_ - bufferPos_;
        if (avail) {
            size_t at = out.size(), used = 0;
            // Grows to the worst case for the decoder and is cut back to the real count below.
            // Bytes of an unfinished character are not in `used`; they stay buffered for the next
            // round.
            out.resize(at + MaxDecodedChars(avail));
            size_t n = DecodeInto(codePage_, buffer_.get() + bufferPos_, avail, atEnd_, out.data() + at, used);
            out.resize(at + n);
            bufferPos_ += used;
        }
        if (atEnd_ && bufferPos_ >= bufferLength_) break;
        // If bytes remain after a failed fill, the loop runs once more so that they are decoded
        // with atEnd_ set.
        if (!Fill() && bufferPos_ >= bufferLength_) break;
    }
    TranslateLineEnds(out, start, flags_);
    return out;
}

// Returns false only when nothing could be read. An empty line still delivers its LF, so n is 1
// and the result is true with an empty text.
bool TextStream::ReadLine(String& line) {
    line.clear();
    size_t n = ReadChars(line, kMaxLineChars, true);
    if (n == 0) return false;
    if (line.back() == u'\n') {
        line.pop_back();
    } else if (n == kMaxLineChars) {
        // A line of exactly the maximum length still owns its line end.
        char16_t ch[2];
        size_t len = 0;
        if (PeekChar(ch, len) == 1 && ch[0] == u'\n') {
            bufferPos_ += len;
        } else if (len && ch[0] == u'\r' && (flags_ & kStreamEolCrlf)) {
            // Looks behind the unconsumed CR, and skips both bytes sequences only if an LF
            // follows.
            size_t lfLen = 0;
            if (PeekChar(ch, lfLen, len) == 1 && ch[0] == u'\n') bufferPos_ += len + lfLen;
        }
    }
    return true;
}

// Queues bytes, flushing first when they would not fit. A block of kBufferSize or more then goes
// straight to the target, which keeps the order because the queue is empty by that point.
bool TextStream::QueueBytes(const char* data, size_t size) {
    if (pendingWrite_.size() + size > kBufferSize) {
        if (!Flush()) return false;
        if (size >= kBufferSize) {
            size_t written = 0;
            bool ok = RawWrite(data, size, written);
            rawPos_ += int64_t(written);
            if (!ok) return false;
            return true;
        }
    }
    pendingWrite_.append(data, size);
    return true;
}

bool TextStream::Write(StringView text, size_t& bytes) {
    bytes = 0;
    // Moves the target back to the reader's position; otherwise the text would land behind bytes
    // that were only read ahead.
    if (bufferLength_) DropReadBuffer();
    pendingLow_ = 0;
    if (text.empty()) return true;
    size_t before = pendingWrite_.size();
    if (flags_ & kStreamEolCrlf) {
        // Each LF not already preceded by CR becomes CR LF; the pieces between are encoded
        // as they are.
        char16_t prev = lastWritten_;
        // `start` marks text not yet encoded. For "a\nb" this appends "a", then CR, and leaves
        // start on the LF, so the last append writes "\nb".
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // The first unit is checked against the last one of the previous call, so writing
            // "a\r" and then "\n" adds no second CR.
            if (text[i] != u'\n' || (i ? text[i - 1] : prev) == u'\r') continue;
            AppendEncoded(codePage_, text.substr(start, i - start), pendingWrite_);
            AppendEncoded(codePage_, u"\r", pendingWrite_);
            start = i;
        }
        AppendEncoded(codePage_, text.substr(start), pendingWrite_);
    } else {
        AppendEncoded(codePage_, text, pendingWrite_);
    }
    lastWritten_ = text.back();
    // Measured before the flush empties the queue, so it includes the inserted CRs.
    bytes = pendingWrite_.size() - before;
    if (pendingWrite_.size() >= kBufferSize) return Flush();
    return true;
}

bool TextStream::Flush() {
    if (pendingWrite_.empty()) return true;
    size_t written = 0;
    bool ok = RawWrite(pendingWrite_.data(), pendingWrite_.size(), written);
    rawPos_ += int64_t(written);
    // A failed write is reported once; its bytes are not retried by every later flush.
    pendingWrite_.clear();
    return ok;
}

// Copies undecoded bytes, with no line-end or code-page handling. Fewer than `size` bytes can be
// delivered when the data ends.
bool TextStream::ReadRaw(void* buffer, size_t size, size_t& got) {
    got = 0;
    if (!pendingWrite_.empty() && !Flush()) return false;
    pendingLow_ = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    size_t avail = bufferLength_ - bufferPos_;
    size_t n = avail < size ? avail : size;
    if (n) std::memcpy(out, buffer_.get() + bufferPos_, n);
    bufferPos_ += n;
    got = n;
    while (got < size) {
        // The buffer is used up whenever this loop runs, so a direct read continues in the right
        // order. Large remainders skip the extra copy; smaller ones go through Fill, which may
        // keep bytes for later reads.
        if (size - got >= kBufferSize) {
            size_t part = 0;
            bool ok = RawRead(out + got, size - got, part);
            rawPos_ += int64_t(part);
            got += part;
            if (!ok) return false;
            if (part == 0) break;
            continue;
        }
        if (!Fill()) break;
        avail = bufferLength_ - bufferPos_;
        n = avail < size - got ? avail : size - got;
        std::memcpy(out + got, buffer_.get() + bufferPos_, n);
        bufferPos_ += n;
        got += n;
    }
    return true;
}

bool TextStream::WriteRaw(const void* data, size_t size, size_t& written) {
    written = 0;
    if (bufferLength_) DropReadBuffer();
    pendingLow_ = 0;
    // Raw bytes are not known as characters, so a following text LF is not taken as the second
    // half of a CR LF.
    lastWritten_ = 0;
    if (!QueueBytes(static_cast<const char*>(data), size)) return false;
    written = size;
    return true;
}

bool TextStream::Tell(int64_t& position) {
    // After reading 100 bytes from the start and consuming 10, this gives 100 - 90 = 10. With 5
    // bytes queued at raw position 100 it gives 105.
    position = rawPos_ + int64_t(pendingWrite_.size()) - int64_t(bufferLength_ - bufferPos_);
    return true;
}

bool TextStream::Seek(int64_t distance, int origin) {
    if (!Flush()) return false;
    // A relative move counts from the caller's position, not the target's, which is ahead by the
    // unread bytes. It is made absolute here while the buffer counts still exist.
    if (origin == 1) {
        int64_t pos = 0;
        Tell(pos);
        distance += pos;
        origin = 0;
    }
    bufferLength_ = bufferPos_ = 0;
    atEnd_ = false;
    pendingLow_ = 0;
    lastWritten_ = 0;
    if (origin == 0 && distance < 0) {
        lastError_ = platform::kErrorNegativeSeek;
        return false;
    }
    int64_t pos = 0;
    if (!RawSeek(distance, origin, pos)) {
        // Where the target is now is not known: ask it.
        if (RawSeek(0, 1, pos)) rawPos_ = pos;
        return false;
    }
    rawPos_ = pos;
    return true;
}

bool TextStream::Length(int64_t& length) {
    // Queued bytes must reach the target first, or the size would not include them.
    if (!Flush()) return false;
    return RawSize(length);
}

bool TextStream::SetLength(int64_t length) {
    if (!Flush()) return false;
    if (length < 0) {
        lastError_ = platform::kErrorInvalidParameter;
        return false;
    }
    int64_t pos = 0;
    // The position must be taken before the buffer is dropped, as Tell needs the unread count.
    Tell(pos);
    bufferLength_ = bufferPos_ = 0;
    atEnd_ = false;
    pendingLow_ = 0;
    bool ok = RawSetSize(length);
    // A position beyond the new end moves to it: 50 becomes 20 when the length is set to 20.
    if (pos > length) pos = length;
    int64_t now = 0;
    // Saved because a failing RawSeek would replace the error left by RawSetSize.
    uint32_t err = lastError_;
    if (RawSeek(pos, 0, now)) rawPos_ = now;
    lastError_ = err;
    return ok;
}

bool TextStream::AtEOF() {
    if (pendingLow_ || bufferPos_ < bufferLength_) return false;
    // A stream that cannot be read has no Fill to ask, so position and length are compared; if the
    // length is unavailable, it counts as the end.
    if (!CanRead()) {
        int64_t pos = 0, length = 0;
        Tell(pos);
        return !Length(length) || pos >= length;
    }
    // Tries a real read, so targets without a size work too. Bytes that arrive stay buffered for
    // the next read.
    return !Fill();
}

bool TextStream::Close() {
    bool ok = Flush();
    // The target is closed even after a failed flush, and the flush error takes precedence over
    // one from closing.
    uint32_t err = lastError_;
    bool closed = RawClose();
    if (!ok) lastError_ = err;
    bufferLength_ = bufferPos_ = 0;
    return ok && closed;
}

void TextStream::DetectBomAtStart() {
    Fill();
    Bom bom = DetectBom(buffer_.get(), bufferLength_);
    if (bom != Bom::None) {
        // A mark in the data overrides the requested code page. Moving bufferPos_ past it keeps it
        // out of the text, while Tell still counts its bytes.
        codePage_ = BomCodePage(bom);
        bufferPos_ = BomSize(bom);
    }
}

bool TextStream::WriteBomIfEmpty() {
    int64_t size = 0;
    // When the size cannot be found, no mark is written, the same as for a target that already has
    // content.
    if (!RawSize(size) || size != 0) return true;
    if (flags_ & kStreamBomUtf8) return QueueBytes("\xEF\xBB\xBF", 3);
    if (flags_ & kStreamBomUtf16) return QueueBytes("\xFF\xFE", 2);
    return true;
}

// ---- TextFile ----

TextFile::~TextFile() { Close(); }

// Returns 0 or the error code. "*" means standard input when reading and standard output
// otherwise; "**" means standard error. Streams on handles return before any byte order mark is
// looked for or written.
uint32_t TextFile::Open(StringView path, uint32_t flags, uint32_t codePage, platform::NativeHandle handle) {
    uint32_t access = flags & kStreamAccessMask;
    if (!(flags & kStreamHandle) && (path == u"*" || path == u"**")) {
        handle = platform::StdHandle(path.size() == 2 ? platform::StdStream::Error
                                     : access == kStreamRead ? platform::StdStream::Input : platform::StdStream::Output);
        flags |= kStreamHandle;
    }
    Start(flags, codePage);
    if (flags & kStreamHandle) {
        if (handle == platform::kInvalidNativeHandle) {
            lastError_ = platform::kErrorInvalidHandle;
            return lastError_;
        }
        file_.Adopt(handle, false);
        int64_t pos = 0;
        // The handle may already stand somewhere in its file; if its position cannot be read,
        // rawPos_ stays 0.
        if (file_.Tell(pos)) rawPos_ = pos;
        return 0;
    }
    platform::FileOpenOptions options;
    options.access = access == kStreamRead ? platform::FileAccess::Read
                   : access == kStreamWrite ? platform::FileAccess::Write : platform::FileAccess::ReadWrite;
    // Reading needs an existing file and writing starts from an empty one; the other modes keep
    // existing content or create the file.
    options.creation = access == kStreamRead ? platform::FileCreation::OpenExisting
                     : access == kStreamWrite ? platform::FileCreation::CreateAlways : platform::FileCreation::OpenAlways;
    options.share = ((flags & kStreamShareRead) ? platform::kShareRead : 0) | ((flags & kStreamShareWrite) ? platform::kShareWrite : 0) |
                    ((flags & kStreamShareDelete) ? platform::kShareDelete : 0);
    options.sequential = (flags & (kStreamEolCrlf | kStreamEolCr)) != 0;
    if (uint32_t err = file_.Open(path, options)) {
        lastError_ = err;
        return err;
    }
    // Appending also looks at the start first, so that new text uses the encoding the file already
    // has. The seek to the end comes afterwards and drops the buffered start.
    if (access != kStreamWrite) DetectBomAtStart();
    if (access == kStreamRead) return 0;
    int64_t size = 0;
    if (access == kStreamAppend && file_.Size(size) && size > 0) Seek(0, 2);
    WriteBomIfEmpty();
    return 0;
}

// Whoever uses the handle directly should see queued bytes written and, where the target can seek,
// the file position where this stream's reader stands.
platform::NativeHandle TextFile::Handle() {
    Flush();
    DropReadBuffer();
    return file_.native();
}

// The open check makes a repeated call harmless, including the one from the destructor after an
// explicit close.
bool TextFile::Close() {
    if (!file_.IsOpen()) return true;
    return TextStream::Close();
}

// Like the other Raw operations here, it copies the file's error into lastError_ on failure, which
// is where the stream code expects it.
bool TextFile::RawRead(void* buffer, size_t size, size_t& got) {
    if (file_.Read(buffer, size, got)) return true;
    lastError_ = file_.lastError();
    return false;
}

bool TextFile::RawWrite(const void* data, size_t size, size_t& written) {
    if (file_.Write(data, size, written)) return true;
    lastError_ = file_.lastError();
    return false;
}

bool TextFile::RawSeek(int64_t distance, int origin, int64_t& newPosition) {
    if (file_.Seek(distance, platform::SeekOrigin(origin), &newPosition)) return true;
    lastError_ = file_.lastError();
    return false;
}

bool TextFile::RawSize(int64_t& size) {
    if (file_.Size(size)) return true;
    lastError_ = file_.lastError();
    return false;
}

bool TextFile::RawSetSize(int64_t size) {
    if (file_.SetSize(size)) return true;
    lastError_ = file_.lastError();
    return false;
}

bool TextFile::RawClose() {
    if (file_.Close()) return true;
    lastError_ = file_.lastError();
    return false;
}

// ---- TextMem ----

TextMem::~TextMem() { Close(); }

// Closes any earlier block first, then forces read access whatever the flags say. With `owned` the
// block must come from new uint8_t[], as RawClose deletes it; otherwise it must outlive the
// stream's use. The data fields must be set before the mark detection, which already reads.
void TextMem::Open(const void* data, size_t size, bool owned, uint32_t flags, uint32_t codePage) {
    Close();
    Start((flags & ~kStreamAccessMask) | kStreamRead, codePage);
    data_ = static_cast<const uint8_t*>(data);
    size_ = size;
    owned_ = owned;
    DetectBomAtStart();
}

bool TextMem::Close() {
    if (!data_) return true;
    return TextStream::Close();
}

bool TextMem::RawRead(void* buffer, size_t size, size_t& got) {
    size_t pos = size_t(rawPos_);
    // Delivers what is left, at most `size`: at position 8 of 10 a request for 4 gets 2, and at
    // the end 0. rawPos_ is not advanced here, because the callers add `got` themselves.
    got = pos < size_ ? (size_ - pos < size ? size_ - pos : size) : 0;
    if (got) std::memcpy(buffer, data_ + pos, got);
    return true;
}

bool TextMem::RawWrite(const void*, size_t, size_t& written) {
    written = 0;
    lastError_ = platform::kErrorAccessDenied;
    return false;
}

bool TextMem::RawSeek(int64_t, int, int64_t& newPosition) {
    // Every move is refused, and the current position is reported unchanged.
    newPosition = rawPos_;
    lastError_ = platform::kErrorNotSupported;
    return false;
}

bool TextMem::RawSize(int64_t& size) {
    size = int64_t(size_);
    return true;
}

bool TextMem::RawSetSize(int64_t) {
    lastError_ = platform::kErrorAccessDenied;
    return false;
}

bool TextMem::RawClose() {
    if (owned_) delete[] data_;
    // A null data_ makes later Close calls return early, so the block is not deleted twice.
    data_ = nullptr;
    size_ = 0;
    owned_ = false;
    return true;
}

}  // namespace tdw
