// The engine of the file loop (Loop Files): the files and/or folders matching a pattern,
// optionally in every subfolder (depth first, a folder's own matches before its subfolders).
//
// How the statement executor drives it:
//   LoopMode mode;
//   if (!ParseLoopMode(modeArg, mode)) -> "Parameter #2 invalid."
//   FileLoop loop(patternArg, mode);
//   while (loop.Next()) {          // the next entry is found before A_Index goes up
//       // A_LoopFileName = loop.Name(), A_LoopFilePath = loop.Path(), ... (one accessor each)
//       ... run the body; Break/Return/errors simply stop calling Next ...
//   }
//   // zero iterations (no match, missing folder): the Else branch runs
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "exec/text.h"
#include "platform/fs_find.h"

namespace tdw {

struct LoopMode {
    bool files = true;    // F (files) / V (registry values)
    bool folders = false; // D (folders) / K (registry keys)
    bool recurse = false; // R
};
// Letters in any order and case, blanks and tabs ignored; false for any other character.
// Without F/V and D/K, files (values) alone are listed.
bool ParseLoopMode(StringView text, LoopMode& mode);

class FileLoop {
public:
    static constexpr size_t kMaxPatternChars = 260;
    static constexpr size_t kMaxPathChars = 32767;

    FileLoop(StringView pattern, LoopMode mode);
    ~FileLoop();
    bool Next();

    // The loop variables of the current entry.
    const platform::FindEntry& Entry() const { return entry_; }
    StringView Name() const { return entry_.name; }
    StringView ShortName() const { return entry_.shortName.empty() ? StringView(entry_.name) : StringView(entry_.shortName); }
    String Ext() const;
    String Dir() const;
    String Path() const;
    String FullPath() const;
    String ShortPath() const;
    String TimeModified() const { return LocalTimeText(entry_.writeTime); }
    String TimeCreated() const { return LocalTimeText(entry_.creationTime); }
    String TimeAccessed() const { return LocalTimeText(entry_.accessTime); }
    String Attrib() const;
    int64_t Size() const { return entry_.size; }
    int64_t SizeKB() const { return entry_.size / 1024; }
    int64_t SizeMB() const { return entry_.size / (1024 * 1024); }

    // Attribute letters in the order R A S H N D O C T.
    static String AttributeLetters(uint32_t attributes);
    // A file time as a local YYYYMMDDHH24MISS timestamp, or "" when it has none.
    static String LocalTimeText(int64_t utcTicks);

private:
    struct Frame {
        String sub;       // the subfolder path below the start, ending with a separator
        String shortSub;
        bool listingFolders = false;  // second pass (recursion): "*" for subfolders
        platform::DirFinder finder;
    };
    bool OpenFrame(Frame& f);
    bool Wanted(const platform::FindEntry& e) const;
    // "." and ".." entries drop path components: applied to any path variable.
    static String Collapse(String path, StringView name);

    String prefix_;      // the folder as written, with its separator (or "C:")
    char16_t separator_ = platform::kPathSeparator;  // the one the pattern was written with
    String fullPrefix_;  // its full path, ending with a separator
    String shortPrefix_;
    String pattern_;
    LoopMode mode_;
    bool wildcards_ = false;
    bool done_ = false;
    std::vector<std::unique_ptr<Frame>> stack_;
    platform::FindEntry entry_;
    String entrySub_, entryShortSub_;
};

// The innermost running file loop of the current pseudo-thread (for the file functions whose
// file name may be omitted inside one), installed by the core like SetReadLoopProvider.
using FileLoopProvider = FileLoop* (*)();
void SetFileLoopProvider(FileLoopProvider provider);
FileLoop* CurrentFileLoop();

}  // namespace tdw
