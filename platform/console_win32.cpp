#include <windows.h>

#include "platform/console.h"

namespace tdw::platform {

namespace {
bool WriteAll(DWORD which, const void* data, size_t size) {
    HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD chunk = size > 0x10000000 ? 0x10000000 : DWORD(size), written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) return false;
        p += written;
        size -= written;
    }
    return true;
}
}  // namespace

bool WriteStdOut(const void* data, size_t size) { return WriteAll(STD_OUTPUT_HANDLE, data, size); }
bool WriteStdErr(const void* data, size_t size) { return WriteAll(STD_ERROR_HANDLE, data, size); }

}  // namespace tdw::platform
