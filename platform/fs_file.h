// Files at the operating-system level: open, read, write, seek, size, close, and the
// standard streams. Failures return false (or an error code) and keep the system error code
// (Windows numbering, fs_errors.h) in lastError().
//
// Paths: on the native build a backslash in a path is taken as a slash, so scripts written
// with Windows paths work unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include "exec/text.h"

namespace tdw::platform {

enum class FileAccess { Read, Write, ReadWrite };
enum class FileCreation { OpenExisting, CreateAlways, OpenAlways };
inline constexpr uint32_t kShareRead = 1;
inline constexpr uint32_t kShareWrite = 2;
inline constexpr uint32_t kShareDelete = 4;
inline constexpr uint32_t kShareAll = 7;
enum class StdStream { Input, Output, Error };
enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

struct FileOpenOptions {
    FileAccess access = FileAccess::Read;
    FileCreation creation = FileCreation::OpenExisting;
    uint32_t share = kShareAll;
    bool sequential = false;  // a hint that the file is read from start to end
};

// The handle as scripts see it: a HANDLE value on Windows, a file descriptor natively.
using NativeHandle = intptr_t;
inline constexpr NativeHandle kInvalidNativeHandle = -1;

NativeHandle StdHandle(StdStream which);

class FileHandle {
public:
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& o) noexcept;
    FileHandle& operator=(FileHandle&& o) noexcept;
    ~FileHandle();

    // Returns 0 or the error code (also kept in lastError()).
    uint32_t Open(StringView path, const FileOpenOptions& options);
    // Uses a handle opened elsewhere; `owned` makes Close release it.
    void Adopt(NativeHandle handle, bool owned);

    bool IsOpen() const { return handle_ != kInvalidNativeHandle; }
    NativeHandle native() const { return handle_; }
    uint32_t lastError() const { return lastError_; }

    // `got` / `written` are set even on failure (to what was done). Read returns what one
    // system read gives (less than asked from a pipe or console; 0 at the end); ReadFull
    // keeps reading until `size` bytes or the end.
    bool Read(void* buffer, size_t size, size_t& got);
    bool ReadFull(void* buffer, size_t size, size_t& got);
    bool Write(const void* data, size_t size, size_t& written);
    bool Seek(int64_t distance, SeekOrigin origin, int64_t* newPosition = nullptr);
    bool Tell(int64_t& position);
    bool Size(int64_t& size);
    // Truncates or extends the file; the position is left where it was.
    bool SetSize(int64_t size);
    // Releases an owned handle; an adopted one is only forgotten. Returns false when the
    // system reports a failure on close.
    bool Close();

private:
    bool Fail();
    NativeHandle handle_ = kInvalidNativeHandle;
    bool owned_ = false;
    uint32_t lastError_ = 0;
};

}  // namespace tdw::platform
