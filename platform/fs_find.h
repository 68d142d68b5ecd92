// Listing folders and asking about files: directory enumeration with wildcard patterns, file
// attributes (Windows bits on every target), full and short path names.
//
// Patterns use '*' (any run of characters) and '?' (one character), matched without regard
// to ASCII letter case; "*.*" matches every name. On the native build a name that starts with
// "." is hidden, a regular file carries the archive bit, and short names are the long ones.
#pragma once
#include <cstdint>
#include <memory>
#include "exec/text.h"

namespace tdw::platform {

// Attribute bits (the Windows values).
inline constexpr uint32_t kAttrReadOnly = 0x1;
inline constexpr uint32_t kAttrHidden = 0x2;
inline constexpr uint32_t kAttrSystem = 0x4;
inline constexpr uint32_t kAttrDirectory = 0x10;
inline constexpr uint32_t kAttrArchive = 0x20;
inline constexpr uint32_t kAttrNormal = 0x80;
inline constexpr uint32_t kAttrTemporary = 0x100;
inline constexpr uint32_t kAttrCompressed = 0x800;
inline constexpr uint32_t kAttrOffline = 0x1000;

#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif
inline bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

struct FindEntry {
    String name;
    String shortName;       // empty when the entry has no 8.3 name
    uint32_t attributes = 0;
    int64_t size = 0;
    int64_t creationTime = -1;  // UTC file times; -1 when unknown
    int64_t accessTime = -1;
    int64_t writeTime = -1;
};

class DirFinder {
public:
    DirFinder();
    ~DirFinder();
    DirFinder(const DirFinder&) = delete;
    DirFinder& operator=(const DirFinder&) = delete;
    // Lists the entries of folder `dir` (empty: the current folder; a trailing separator is
    // allowed) whose names match `pattern`. Returns 0, or the error code when the folder
    // cannot be listed (2 or 3 when it does not exist). No match is not an error.
    uint32_t Open(StringView dir, StringView pattern);
    bool Next(FindEntry& entry);
    void Close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Wildcard match of a whole name, as DirFinder does it.
bool WildcardMatch(StringView pattern, StringView name);
bool HasWildcards(StringView pattern);

// Attributes of a file or folder; false (error in `error`) when it does not exist.
bool GetAttributes(StringView path, uint32_t& attributes, uint32_t* error = nullptr);
// Everything FindEntry holds, for one path.
bool GetEntry(StringView path, FindEntry& entry, uint32_t* error = nullptr);

// The absolute form of a path (relative to the current folder), with "." and ".." steps
// resolved; a path that ends with a separator keeps it.
String FullPathName(StringView path);
// The 8.3 form where the system has one, else the path as given.
String ShortPathName(StringView path);

}  // namespace tdw::platform
