// Folder listing and file information on the native build.
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <vector>
#include "platform/fs_errors.h"
#include "platform/fs_find.h"
#include "platform/fs_native_path.h"

namespace tdw::platform {

namespace {

constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;

int64_t Ticks(const timespec& ts) { return kUnixEpochTicks + int64_t(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100; }

// Fills everything but the names from a stat of `native` (which names `leaf`).
bool FillEntry(const std::string& native, StringView leaf, FindEntry& e, uint32_t* error) {
    struct stat st;
    if (stat(native.c_str(), &st) != 0 && lstat(native.c_str(), &st) != 0) {
        if (error) *error = errno == ENOENT ? NotFoundError(native) : ErrnoToSystemError(errno);
        return false;
    }
    uint32_t a = 0;
    if (S_ISDIR(st.st_mode)) a |= kAttrDirectory;
    else a |= kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) a |= kAttrReadOnly;
    if (leaf.size() > 1 && leaf[0] == u'.' && leaf != u"..") a |= kAttrHidden;
    e.attributes = a;
    e.size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
    e.writeTime = Ticks(st.st_mtim);
    e.accessTime = Ticks(st.st_atim);
    e.creationTime = e.writeTime;
#ifdef STATX_BTIME
    struct statx sx;
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
        timespec bt{time_t(sx.stx_btime.tv_sec), long(sx.stx_btime.tv_nsec)};
        e.creationTime = Ticks(bt);
    }
#endif
    return true;
}

StringView LeafOf(StringView path) {
    while (path.size() > 1 && IsPathSeparator(path.back())) path.remove_suffix(1);
    size_t slash = path.find_last_of(u"\\/");
    return slash == StringView::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct DirFinder::State {
    std::string folder;  // native, ending with '/' (or empty for the current folder)
    // The matching names, in the order NTFS lists them (letter case folded), so listings
    // do not depend on the order the file system happens to keep.
    std::vector<std::pair<String, std::string>> names;
    size_t next = 0;
};

DirFinder::DirFinder() = default;
DirFinder::~DirFinder() { Close(); }

uint32_t DirFinder::Open(StringView dir, StringView pattern) {
    Close();
    auto st = std::make_unique<State>();
    st->folder = NativePath(dir);
    if (!st->folder.empty() && st->folder.back() != '/') st->folder.push_back('/');
    DIR* listing = opendir(st->folder.empty() ? "." : st->folder.c_str());
    if (!listing) {
        int err = errno;
        std::string probe = st->folder.empty() ? "./x" : st->folder + "x";
        return err == ENOENT ? NotFoundError(probe) : ErrnoToSystemError(err);
    }
    while (dirent* d = readdir(listing)) {
        String name = FromNativeName(d->d_name, std::char_traits<char>::length(d->d_name));
        if (WildcardMatch(pattern, name)) st->names.emplace_back(std::move(name), d->d_name);
    }
    closedir(listing);
    auto fold = [](char16_t c) { return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c; };
    std::sort(st->names.begin(), st->names.end(), [&](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                            [&](char16_t x, char16_t y) { return fold(x) < fold(y); });
    });
    state_ = std::move(st);
    return 0;
}

bool DirFinder::Next(FindEntry& entry) {
    if (!state_) return false;
    while (state_->next < state_->names.size()) {
        auto& [name, native] = state_->names[state_->next++];
        FindEntry e;
        // An entry that vanished since the listing was read is skipped.
        if (!FillEntry(state_->folder + native, name, e, nullptr)) continue;
        e.name = std::move(name);
        entry = std::move(e);
        return true;
    }
    return false;
}

void DirFinder::Close() { state_.reset(); }

bool GetAttributes(StringView path, uint32_t& attributes, uint32_t* error) {
    FindEntry e;
    if (!GetEntry(path, e, error)) return false;
    attributes = e.attributes;
    return true;
}

bool GetEntry(StringView path, FindEntry& entry, uint32_t* error) {
    std::string native = NativePath(path);
    if (native.empty()) {
        if (error) *error = kErrorFileNotFound;
        return false;
    }
    StringView leaf = LeafOf(path);
    if (!FillEntry(native, leaf, entry, error)) return false;
    entry.name = String(leaf);
    entry.shortName.clear();
    return true;
}

String FullPathName(StringView path) {
    String in(path);
    for (char16_t& c : in) {
        if (c == u'\\') c = u'/';
    }
    String base;
    if (in.empty() || in[0] != u'/') {
        std::vector<char> buf(4096);
        while (!getcwd(buf.data(), buf.size()) && errno == ERANGE) buf.resize(buf.size() * 2);
        base = FromNativeName(buf.data(), std::char_traits<char>::length(buf.data()));
        base.push_back(u'/');
    }
    String whole = base + in;
    bool trailing = !whole.empty() && whole.back() == u'/';
    std::vector<String> parts;
    size_t i = 0;
    while (i <= whole.size()) {
        size_t j = whole.find(u'/', i);
        if (j == String::npos) j = whole.size();
        String part = whole.substr(i, j - i);
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(std::move(part));
        }
        i = j + 1;
    }
    String out;
    for (const String& p : parts) {
        out.push_back(u'/');
        out += p;
    }
    if (out.empty() || trailing) out.push_back(u'/');
    return out;
}

String ShortPathName(StringView path) { return String(path); }

}  // namespace tdw::platform
