#include <windows.h>

#include "platform/files.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

bool AppendToFile(StringView path, std::string_view bytes, std::string_view prefix, uint32_t& error) {
    std::wstring p = WideZ(path);
    HANDLE h = CreateFileW(p.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    std::string data;
    if (created) data.assign(prefix);
    data.append(bytes);
    DWORD written = 0;
    bool ok = data.empty() || WriteFile(h, data.data(), DWORD(data.size()), &written, nullptr);
    error = ok ? 0 : GetLastError();
    CloseHandle(h);
    return ok;
}

bool ReadWholeFile(StringView path, std::string& bytes, uint32_t& error) {
    std::wstring p = WideZ(path);
    HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bytes.clear();
    char buf[65536];
    DWORD got = 0;
    for (;;) {
        if (!ReadFile(h, buf, sizeof(buf), &got, nullptr)) {
            error = GetLastError();
            CloseHandle(h);
            return false;
        }
        if (got == 0) break;
        bytes.append(buf, got);
    }
    CloseHandle(h);
    error = 0;
    return true;
}

String GetCurrentDir() {
    std::wstring buf(32768, L'\0');
    DWORD n = GetCurrentDirectoryW(32768, buf.data());
    return FromWide(buf.data(), n < 32768 ? n : 0);
}

bool SetCurrentDir(StringView dir, uint32_t& error) {
    std::wstring d = WideZ(dir);
    if (d.size() == 2 && d[1] == L':') d += L'\\';
    if (!SetCurrentDirectoryW(d.c_str())) {
        error = GetLastError();
        return false;
    }
    error = 0;
    return true;
}

String FullPath(StringView path) {
    std::wstring p = WideZ(path);
    std::wstring buf(32768, L'\0');
    DWORD n = GetFullPathNameW(p.c_str(), 32768, buf.data(), nullptr);
    if (n == 0 || n >= 32768) return String(path);
    return FromWide(buf.data(), n);
}

}  // namespace tdw::platform
