// Files on Windows: kernel file handles.
#include <windows.h>
#include "platform/fs_errors.h"
#include "platform/fs_file.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

namespace {
HANDLE H(NativeHandle h) { return reinterpret_cast<HANDLE>(h); }
// One ReadFile/WriteFile call moves at most this much.
constexpr DWORD kMaxIo = DWORD(1) << 30;
}  // namespace

NativeHandle StdHandle(StdStream which) {
    DWORD id = which == StdStream::Input ? STD_INPUT_HANDLE : which == StdStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    HANDLE h = GetStdHandle(id);
    return h == nullptr ? kInvalidNativeHandle : reinterpret_cast<NativeHandle>(h);
}

bool FileHandle::Fail() {
    lastError_ = GetLastError();
    return false;
}

uint32_t FileHandle::Open(StringView path, const FileOpenOptions& options) {
    Close();
    DWORD access = options.access == FileAccess::Read ? GENERIC_READ
                 : options.access == FileAccess::Write ? GENERIC_WRITE : (GENERIC_READ | GENERIC_WRITE);
    DWORD share = ((options.share & kShareRead) ? FILE_SHARE_READ : 0) | ((options.share & kShareWrite) ? FILE_SHARE_WRITE : 0) |
                  ((options.share & kShareDelete) ? FILE_SHARE_DELETE : 0);
    DWORD creation = options.creation == FileCreation::OpenExisting ? OPEN_EXISTING
                   : options.creation == FileCreation::CreateAlways ? CREATE_ALWAYS : OPEN_ALWAYS;
    DWORD attrs = FILE_ATTRIBUTE_NORMAL | (options.sequential ? FILE_FLAG_SEQUENTIAL_SCAN : 0);
    std::wstring wpath = WideZ(path);
    HANDLE h = CreateFileW(wpath.c_str(), access, share, nullptr, creation, attrs, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return lastError_;
    }
    handle_ = reinterpret_cast<NativeHandle>(h);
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
    DWORD want = size > kMaxIo ? kMaxIo : DWORD(size), n = 0;
    if (!ReadFile(H(handle_), buffer, want, &n, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE) return true;  // the writer closed a pipe: end of data
        return Fail();
    }
    got = n;
    return true;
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
        DWORD want = size - written > kMaxIo ? kMaxIo : DWORD(size - written), n = 0;
        if (!WriteFile(H(handle_), p + written, want, &n, nullptr)) return Fail();
        if (n == 0) {
            lastError_ = ERROR_WRITE_FAULT;
            return false;
        }
        written += n;
    }
    return true;
}

bool FileHandle::Seek(int64_t distance, SeekOrigin origin, int64_t* newPosition) {
    LARGE_INTEGER d, r;
    d.QuadPart = distance;
    DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN : origin == SeekOrigin::Current ? FILE_CURRENT : FILE_END;
    if (!SetFilePointerEx(H(handle_), d, &r, method)) return Fail();
    if (newPosition) *newPosition = r.QuadPart;
    return true;
}

bool FileHandle::Tell(int64_t& position) { return Seek(0, SeekOrigin::Current, &position); }

bool FileHandle::Size(int64_t& size) {
    LARGE_INTEGER s;
    if (!GetFileSizeEx(H(handle_), &s)) return Fail();
    size = s.QuadPart;
    return true;
}

bool FileHandle::SetSize(int64_t size) {
    int64_t pos = 0;
    if (!Tell(pos)) return false;
    if (!Seek(size, SeekOrigin::Begin)) return false;
    bool ok = SetEndOfFile(H(handle_)) != 0;
    if (!ok) Fail();
    uint32_t err = lastError_;
    if (!Seek(pos, SeekOrigin::Begin)) return false;
    lastError_ = err;
    return ok;
}

bool FileHandle::Close() {
    bool ok = true;
    if (handle_ != kInvalidNativeHandle && owned_) {
        if (!CloseHandle(H(handle_))) ok = Fail();
    }
    handle_ = kInvalidNativeHandle;
    owned_ = false;
    return ok;
}

}  // namespace tdw::platform
