// File-system operations through Win32.
#include <windows.h>
#include "platform/fs_ops.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

namespace {
// GetLastError runs before the temporary paths in the caller's expression are destroyed, so
// freeing them cannot change the error.
uint32_t Result(BOOL ok) { return ok ? 0 : GetLastError(); }
FILETIME ToFt(int64_t t) {
    FILETIME ft;
    // FILETIME holds two 32-bit halves: t = 0x100000002 gives low 2 and high 1.
    ft.dwLowDateTime = DWORD(uint64_t(t));
    ft.dwHighDateTime = DWORD(uint64_t(t) >> 32);
    return ft;
}
}  // namespace

uint32_t DeleteFilePath(StringView path) { return Result(DeleteFileW(WideZ(path).c_str())); }

uint32_t CopyFilePath(StringView source, StringView dest, bool overwrite) {
    // The last argument means fail if the destination exists, hence the negation.
    return Result(CopyFileW(WideZ(source).c_str(), WideZ(dest).c_str(), !overwrite));
}

uint32_t MoveFilePath(StringView source, StringView dest, bool overwrite) {
    // Allowing a copy lets a file move to another volume; a directory still cannot.
    DWORD flags = MOVEFILE_COPY_ALLOWED | (overwrite ? MOVEFILE_REPLACE_EXISTING : 0);
    return Result(MoveFileExW(WideZ(source).c_str(), WideZ(dest).c_str(), flags));
}

uint32_t CreateFolder(StringView path) { return Result(CreateDirectoryW(WideZ(path).c_str(), nullptr)); }

uint32_t RemoveFolder(StringView path) { return Result(RemoveDirectoryW(WideZ(path).c_str())); }

uint32_t SetFileTimes(StringView path, int64_t creation, int64_t access, int64_t write) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory, so folders can be
    // given times too.
    HANDLE h = CreateFileW(WideZ(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    FILETIME c = ToFt(creation), a = ToFt(access), w = ToFt(write);
    // A null pointer leaves that time unchanged, which is what a negative input selects.
    BOOL ok = SetFileTime(h, creation >= 0 ? &c : nullptr, access >= 0 ? &a : nullptr, write >= 0 ? &w : nullptr);
    // Saved before CloseHandle, which may replace the error.
    uint32_t err = ok ? 0 : GetLastError();
    CloseHandle(h);
    return err;
}

uint32_t SetFileAttributeBits(StringView path, uint32_t attributes) {
    return Result(SetFileAttributesW(WideZ(path).c_str(), attributes));
}

}  // namespace tdw::platform
