#include <unistd.h>

#include <cerrno>

#include "platform/console.h"

namespace tdw::platform {

namespace {
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

bool WriteStdOut(const void* data, size_t size) { return WriteAll(1, data, size); }
bool WriteStdErr(const void* data, size_t size) { return WriteAll(2, data, size); }

}  // namespace tdw::platform
