// File-system operations on the native build.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/fs_errors.h"
#include "platform/fs_find.h"
#include "platform/fs_native_path.h"
#include "platform/fs_ops.h"

namespace tdw::platform {

namespace {

// Call it straight after the failing call, because another library call in between may change
// errno.
uint32_t Errno(const std::string& path) {
    int err = errno;
    return err == ENOENT ? NotFoundError(path) : ErrnoToSystemError(err);
}

uint32_t CopyNative(const std::string& src, const std::string& dst, bool overwrite) {
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Errno(src);
    struct stat st;
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return kErrorAccessDenied;
    }
    // O_EXCL makes the existence test and the creation one step, so a file that appears meanwhile
    // is not overwritten. The mode applies only to a newly created file and is reduced by the
    // umask.
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL), st.st_mode & 0777);
    if (out < 0) {
        // The error is worked out before close, which may change errno.
        uint32_t e = errno == EEXIST ? kErrorFileExists : Errno(dst);
        ::close(in);
        return e;
    }
    char buf[1 << 16];
    uint32_t result = 0;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ErrnoToSystemError(errno);
            break;
        }
        if (n == 0) break;
        // write may take fewer bytes than asked, so the rest is offered again: if 40000 of 65536
        // are taken, the next call gets 25536.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                result = ErrnoToSystemError(errno);
                break;
            }
            done += w;
        }
        if (result) break;
    }
    // A copy keeps the source's modification time, as on Windows.
    timespec times[2] = {st.st_atim, st.st_mtim};
    // Set after the last write, because a later write would move the modification time again.
    if (!result) futimens(out, times);
    // close can be the first call to report a delayed write error, so its failure counts unless an
    // earlier error is already held.
    if (::close(out) != 0 && !result) result = ErrnoToSystemError(errno);
    ::close(in);
    // A partial copy is removed; with overwrite, the old contents are already gone by then.
    if (result) ::unlink(dst.c_str());
    return result;
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symlink still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

uint32_t DeleteFilePath(StringView path) {
    std::string p = NativePath(path);
    struct stat st;
    // Directories are refused up front, since systems differ in what unlink reports for them; a
    // symlink to a directory passes and is itself removed.
    if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrorAccessDenied;
    if (::unlink(p.c_str()) != 0) return Errno(p);
    return 0;
}

uint32_t CopyFilePath(StringView source, StringView dest, bool overwrite) {
    return CopyNative(NativePath(source), NativePath(dest), overwrite);
}

uint32_t MoveFilePath(StringView source, StringView dest, bool overwrite) {
    std::string src = NativePath(source), dst = NativePath(dest);
    if (!Exists(src)) return NotFoundError(src);
    // Moving a path onto itself skips these tests and reaches rename, which succeeds without
    // changing anything.
    if (src != dst && Exists(dst)) {
        if (!overwrite) return kErrorAlreadyExists;
        struct stat st;
        if (stat(dst.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrorAccessDenied;
    }
    if (::rename(src.c_str(), dst.c_str()) == 0) return 0;
    // EXDEV means the paths are on different file systems. Directories are then refused, and a
    // file is copied, its source unlinked only once the copy has succeeded.
    if (errno != EXDEV) return Errno(src);
    struct stat st;
    if (stat(src.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrorNotSameDevice;
    if (uint32_t e = CopyNative(src, dst, true)) return e;
    if (::unlink(src.c_str()) != 0) return Errno(src);
    return 0;
}

uint32_t CreateFolder(StringView path) {
    std::string p = NativePath(path);
    if (::mkdir(p.c_str(), 0777) != 0) return errno == EEXIST ? kErrorAlreadyExists : Errno(p);
    return 0;
}

uint32_t RemoveFolder(StringView path) {
    std::string p = NativePath(path);
    if (::rmdir(p.c_str()) != 0) return errno == EEXIST ? kErrorDirNotEmpty : Errno(p);
    return 0;
}

uint32_t SetFileTimes(StringView path, int64_t, int64_t access, int64_t write) {
    constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;
    auto toTimespec = [&](int64_t t) {
        timespec ts;
        if (t < 0) {
            // A negative time leaves that timestamp as it is; with UTIME_OMIT the seconds are
            // ignored.
            ts.tv_sec = 0;
            ts.tv_nsec = UTIME_OMIT;
        } else {
            int64_t rel = t - kUnixEpochTicks;
            // Rounds down rather than towards zero, so tv_nsec stays non-negative before 1970: rel
            // = -1 gives sec = -1 and 999,999,900 ns.
            int64_t sec = rel >= 0 ? rel / 10'000'000 : -((-rel + 9'999'999) / 10'000'000);
            ts.tv_sec = time_t(sec);
            ts.tv_nsec = long((rel - sec * 10'000'000) * 100);
        }
        return ts;
    };
    timespec times[2] = {toTimespec(access), toTimespec(write)};
    std::string p = NativePath(path);
    if (utimensat(AT_FDCWD, p.c_str(), times, 0) != 0) return Errno(p);
    return 0;
}

uint32_t SetFileAttributeBits(StringView path, uint32_t attributes) {
    std::string p = NativePath(path);
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return Errno(p);
    mode_t mode = st.st_mode & 07777;
    // Read-only clears the write bit for everybody, but going back sets only the owner's: 0664
    // becomes 0444, then 0644. Other attribute bits have no effect.
    if (attributes & kAttrReadOnly) mode &= mode_t(~0222);
    else mode |= S_IWUSR;
    if (::chmod(p.c_str(), mode) != 0) return Errno(p);
    return 0;
}

}  // namespace tdw::platform
