// Folder listing and file information through the Win32 find functions.
#include <windows.h>
#include <vector>
#include "platform/fs_find.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

namespace {

int64_t Ticks(const FILETIME& ft) {
    int64_t t = int64_t((uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    return t;
}

void FromFindData(const WIN32_FIND_DATAW& fd, FindEntry& e) {
    e.name = FromWide(fd.cFileName, wcslen(fd.cFileName));
    e.shortName = FromWide(fd.cAlternateFileName, wcslen(fd.cAlternateFileName));
    e.attributes = fd.dwFileAttributes;
    e.size = int64_t((uint64_t(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow);
    e.creationTime = Ticks(fd.ftCreationTime);
    e.accessTime = Ticks(fd.ftLastAccessTime);
    e.writeTime = Ticks(fd.ftLastWriteTime);
}

}  // namespace

struct DirFinder::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW first;
    bool haveFirst = false;
};

DirFinder::DirFinder() = default;
DirFinder::~DirFinder() { Close(); }

uint32_t DirFinder::Open(StringView dir, StringView pattern) {
    Close();
    String query(dir);
    if (!query.empty() && !IsPathSeparator(query.back()) && query.back() != u':') query.push_back(u'\\');
    query += pattern;
    auto st = std::make_unique<State>();
    st->find = FindFirstFileW(WideZ(query).c_str(), &st->first);
    if (st->find == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_NO_MORE_FILES ? 0 : err;
    }
    st->haveFirst = true;
    state_ = std::move(st);
    return 0;
}

bool DirFinder::Next(FindEntry& entry) {
    if (!state_) return false;
    if (state_->haveFirst) {
        state_->haveFirst = false;
        FromFindData(state_->first, entry);
        return true;
    }
    WIN32_FIND_DATAW fd;
    if (!FindNextFileW(state_->find, &fd)) return false;
    FromFindData(fd, entry);
    return true;
}

void DirFinder::Close() {
    if (state_ && state_->find != INVALID_HANDLE_VALUE) FindClose(state_->find);
    state_.reset();
}

bool GetAttributes(StringView path, uint32_t& attributes, uint32_t* error) {
    DWORD a = GetFileAttributesW(WideZ(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        if (error) *error = GetLastError();
        return false;
    }
    attributes = a;
    return true;
}

bool GetEntry(StringView path, FindEntry& entry, uint32_t* error) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WideZ(path).c_str(), GetFileExInfoStandard, &data)) {
        if (error) *error = GetLastError();
        return false;
    }
    StringView leaf = path;
    while (leaf.size() > 1 && IsPathSeparator(leaf.back())) leaf.remove_suffix(1);
    size_t slash = leaf.find_last_of(u"\\/");
    if (slash != StringView::npos) leaf = leaf.substr(slash + 1);
    entry.name = String(leaf);
    entry.shortName.clear();
    entry.attributes = data.dwFileAttributes;
    entry.size = int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    entry.creationTime = Ticks(data.ftCreationTime);
    entry.accessTime = Ticks(data.ftLastAccessTime);
    entry.writeTime = Ticks(data.ftLastWriteTime);
    return true;
}

String FullPathName(StringView path) {
    std::wstring in = WideZ(path.empty() ? StringView(u".\\") : path);
    DWORD n = GetFullPathNameW(in.c_str(), 0, nullptr, nullptr);
    if (n == 0) return String(path);
    std::vector<wchar_t> buf(n + 1);
    n = GetFullPathNameW(in.c_str(), DWORD(buf.size()), buf.data(), nullptr);
    return FromWide(buf.data(), n);
}

String ShortPathName(StringView path) {
    std::wstring in = WideZ(path);
    DWORD n = GetShortPathNameW(in.c_str(), nullptr, 0);
    if (n == 0) return String(path);
    std::vector<wchar_t> buf(n + 1);
    n = GetShortPathNameW(in.c_str(), buf.data(), DWORD(buf.size()));
    if (n == 0) return String(path);
    return FromWide(buf.data(), n);
}

}  // namespace tdw::platform
