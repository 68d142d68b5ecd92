#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/utf8.h"

namespace tdw::platform {

namespace {
// The Windows error numbers scripts see for the common failures.
uint32_t MapErrno(int e) {
    switch (e) {
    case ENOENT: return 2;   // file not found (a missing directory gives 3 below)
    case EACCES:
    case EPERM: return 5;
    case EEXIST: return 80;
    case ENOSPC: return 112;
    case EISDIR: return 5;
    case ENOTDIR: return 3;
    default: return 31;
    }
}

uint32_t MissingPathError(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return 2;
    struct stat st;
    return ::stat(path.substr(0, slash).c_str(), &st) == 0 ? 2 : 3;
}

// Scripts written for Windows use backslashes; the native build accepts both.
std::string NativePath(StringView path) {
    std::string p = Utf16ToUtf8(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}
}  // namespace

bool AppendToFile(StringView path, std::string_view bytes, std::string_view prefix, uint32_t& error) {
    std::string p = NativePath(path);
    int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0666);
    bool created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(p.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) {
        error = errno == ENOENT ? MissingPathError(p) : MapErrno(errno);
        return false;
    }
    std::string data;
    if (created) data.assign(prefix);
    data.append(bytes);
    const char* q = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, q, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = MapErrno(errno);
            ::close(fd);
            return false;
        }
        q += n;
        left -= size_t(n);
    }
    ::close(fd);
    error = 0;
    return true;
}

bool ReadWholeFile(StringView path, std::string& bytes, uint32_t& error) {
    std::string p = NativePath(path);
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) {
        error = errno == ENOENT ? MissingPathError(p) : MapErrno(errno);
        return false;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = MapErrno(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, size_t(n));
    }
    ::close(fd);
    error = 0;
    return true;
}

String GetCurrentDir() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof(buf))) return String();
    return Utf8ToUtf16(buf);
}

bool SetCurrentDir(StringView dir, uint32_t& error) {
    if (::chdir(NativePath(dir).c_str()) != 0) {
        error = errno == ENOENT ? 2 : MapErrno(errno);
        return false;
    }
    error = 0;
    return true;
}

String FullPath(StringView path) {
    std::string p = NativePath(path);
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf)) return Utf8ToUtf16(buf);
    if (!p.empty() && p[0] == '/') return Utf8ToUtf16(p);
    String cwd = GetCurrentDir();
    return cwd + u"/" + Utf8ToUtf16(p);
}

}  // namespace tdw::platform
