// Files on the native build: POSIX descriptors. Share modes have no equivalent and are not
// enforced.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/fs_errors.h"
#include "platform/fs_file.h"
#include "platform/fs_native_path.h"

namespace tdw::platform {

NativeHandle StdHandle(StdStream which) {
    switch (which) {
    case StdStream::Input: return 0;
    case StdStream::Output: return 1;
    default: return 2;
    }
}

bool FileHandle::Fail() {
    lastError_ = ErrnoToSystemError(errno);
    SetLastSystemError(lastError_);
    return false;
}

uint32_t FileHandle::Open(StringView path, const FileOpenOptions& options) {
    Close();
    std::string native = NativePath(path);
    int flags = O_CLOEXEC;
    switch (options.access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    }
    if (options.creation == FileCreation::CreateAlways) flags |= O_CREAT | O_TRUNC;
    else if (options.creation == FileCreation::OpenAlways) flags |= O_CREAT;
    int fd = native.empty() ? (errno = ENOENT, -1) : ::open(native.c_str(), flags, 0666);
    if (fd < 0) {
        int err = errno;
        lastError_ = err == ENOENT ? NotFoundError(native) : ErrnoToSystemError(err);
        SetLastSystemError(lastError_);
        return lastError_;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);  // a folder is not a file to read or write
        lastError_ = kErrorAccessDenied;
        SetLastSystemError(lastError_);
        return lastError_;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    if (options.sequential) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    handle_ = fd;
    owned_ = true;
    lastError_ = 0;
    return 0;
}

void FileHandle::Adopt(NativeHandle handle, bool owned) {
    Close();
    handle_ = handle;
    owned_ = owned;
    lastError_ = 0;
}

bool FileHandle::Read(void* buffer, size_t size, size_t& got) {
    got = 0;
    for (;;) {
        ssize_t n = ::read(int(handle_), buffer, size);
        if (n >= 0) {
            got = size_t(n);
            return true;
        }
        if (errno != EINTR) return Fail();
    }
}

bool FileHandle::ReadFull(void* buffer, size_t size, size_t& got) {
    got = 0;
    auto* p = static_cast<char*>(buffer);
    while (got < size) {
        size_t n = 0;
        if (!Read(p + got, size - got, n)) return false;
        if (n == 0) break;
        got += n;
    }
    return true;
}

bool FileHandle::Write(const void* data, size_t size, size_t& written) {
    written = 0;
    auto* p = static_cast<const char*>(data);
    while (written < size) {
        ssize_t n = ::write(int(handle_), p + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        written += size_t(n);
    }
    return true;
}

bool FileHandle::Seek(int64_t distance, SeekOrigin origin, int64_t* newPosition) {
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(int(handle_), off_t(distance), whence);
    if (r < 0) {
        if (errno == EINVAL) {
            lastError_ = kErrorNegativeSeek;
            SetLastSystemError(lastError_);
            return false;
        }
        return Fail();
    }
    if (newPosition) *newPosition = int64_t(r);
    return true;
}

bool FileHandle::Tell(int64_t& position) { return Seek(0, SeekOrigin::Current, &position); }

bool FileHandle::Size(int64_t& size) {
    struct stat st;
    if (fstat(int(handle_), &st) != 0) return Fail();
    size = int64_t(st.st_size);
    return true;
}

bool FileHandle::SetSize(int64_t size) {
    if (size < 0) {
        lastError_ = kErrorNegativeSeek;
        return false;
    }
    if (ftruncate(int(handle_), off_t(size)) != 0) return Fail();
    return true;
}

bool FileHandle::Close() {
    bool ok = true;
    if (handle_ != kInvalidNativeHandle && owned_) {
        if (::close(int(handle_)) != 0) ok = Fail();
    }
    handle_ = kInvalidNativeHandle;
    owned_ = false;
    return ok;
}

}  // namespace tdw::platform
