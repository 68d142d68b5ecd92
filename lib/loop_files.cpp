/*
 * Walks a folder, and its subfolders when asked, one entry per Next call, with a stack of
 * directory searches in place of recursive calls. A frame first lists the pattern's matches and
 * then, when recursing, lists "*" for subfolders, which are pushed as new frames. The constructor
 * works out the path prefixes and opens the first search. Next stores a match in entry_, entrySub_
 * and entryShortSub_, from which the accessors build their text, so they describe an entry only
 * after Next has returned true.
 */
#include "lib/loop_files.h"
#include "lib/timestamp.h"
#include "platform/fs_clock.h"

namespace tdw {

using platform::FindEntry;
using platform::IsPathSeparator;

namespace {
FileLoopProvider g_fileLoopProvider = nullptr;
}  // namespace

void SetFileLoopProvider(FileLoopProvider provider) { g_fileLoopProvider = provider; }
// Gives null until a provider is installed, so callers must allow for no loop.
FileLoop* CurrentFileLoop() { return g_fileLoopProvider ? g_fileLoopProvider() : nullptr; }

bool ParseLoopMode(StringView text, LoopMode& mode) {
    bool files = false, folders = false, recurse = false;
    for (char16_t c : text) {
        switch (c) {
        case ' ': case '\t': break;
        case 'F': case 'f': case 'V': case 'v': files = true; break;
        case 'D': case 'd': case 'K': case 'k': folders = true; break;
        case 'R': case 'r': recurse = true; break;
        default: return false;
        }
    }
    if (!files && !folders) files = true;
    // The mode is written only once all letters have passed, so a false result leaves the caller's
    // value untouched.
    mode.files = files;
    mode.folders = folders;
    mode.recurse = recurse;
    return true;
}

FileLoop::FileLoop(StringView pattern, LoopMode mode) : mode_(mode) {
    // "C:\a\*.txt" splits into the prefix "C:\a\" and the pattern "*.txt".
    size_t sep = pattern.find_last_of(u"\\/");
    if (sep != StringView::npos) {
        prefix_ = String(pattern.substr(0, sep + 1));
        pattern_ = String(pattern.substr(sep + 1));
        separator_ = pattern[sep];  // subfolder paths follow the script's own style
    } else if (pattern.size() >= 2 && pattern[1] == u':') {
        prefix_ = String(pattern.substr(0, 2));  // "C:name": the drive's current folder
        pattern_ = String(pattern.substr(2));
    } else {
        pattern_ = String(pattern);
    }
    // A pattern that ends with a separator leaves nothing to match, so the loop finishes without
    // opening a search.
    if (pattern_.empty() || pattern_.size() > kMaxPatternChars) {
        done_ = true;
        return;
    }
    wildcards_ = platform::HasWildcards(pattern_);
    fullPrefix_ = platform::FullPathName(prefix_.empty() ? StringView(u".") : StringView(prefix_));
    // The accessors join prefix, subfolder and name by plain concatenation, so both prefixes must
    // end with a separator.
    if (fullPrefix_.empty() || !IsPathSeparator(fullPrefix_.back())) fullPrefix_.push_back(platform::kPathSeparator);
    shortPrefix_ = platform::ShortPathName(fullPrefix_);
    if (shortPrefix_.empty() || !IsPathSeparator(shortPrefix_.back())) shortPrefix_.push_back(platform::kPathSeparator);
    auto first = std::make_unique<Frame>();
    if (OpenFrame(*first)) stack_.push_back(std::move(first));
    else if (!mode_.recurse) done_ = true;
    else stack_.push_back(std::move(first));  // no matches here, but subfolders may have some
}

FileLoop::~FileLoop() = default;

// Serves both passes of a frame; listingFolders must be set before the call, as it decides between
// "*" and the pattern.
bool FileLoop::OpenFrame(Frame& f) {
    String dir = prefix_ + f.sub;
    return f.finder.Open(dir, f.listingFolders ? StringView(u"*") : StringView(pattern_)) == 0;
}

bool FileLoop::Wanted(const FindEntry& e) const {
    bool isDots = e.name == u"." || e.name == u"..";
    if (isDots && wildcards_) return false;  // a pattern names "." or ".." only literally
    bool isFolder = e.attributes & platform::kAttrDirectory;
    if (isFolder ? !mode_.folders : !mode_.files) return false;
    // Measures the full path, taking the subfolder from the top frame, so this must run while the
    // frame that found the entry is still on top. "C:\", "sub\" and "a.txt" give 3 + 4 + 5 = 12.
    size_t pathLength = fullPrefix_.size() + stack_.back()->sub.size() + e.name.size();
    return pathLength <= kMaxPathChars;
}

bool FileLoop::Next() {
    while (!done_ && !stack_.empty()) {
        // The reference dies when its frame is popped, so each pop below leads straight to the
        // next round. A push does not harm it, since the stack holds pointers to the frames.
        Frame& top = *stack_.back();
        FindEntry e;
        if (!top.listingFolders) {
            if (top.finder.Next(e)) {
                if (!Wanted(e)) continue;
                entry_ = std::move(e);
                entrySub_ = top.sub;
                entryShortSub_ = top.shortSub;
                return true;
            }
            top.finder.Close();
            if (!mode_.recurse) {
                stack_.pop_back();
                continue;
            }
            // The frame's own matches are used up; the same frame now starts its second pass. A
            // child pushed during that pass is finished before the next subfolder is read here.
            top.listingFolders = true;
            if (!OpenFrame(top)) stack_.pop_back();
            continue;
        }
        if (!top.finder.Next(e)) {
            stack_.pop_back();
            continue;
        }
        // Following "." or ".." would make the walk circle back. Other folders are entered whether
        // or not they match the pattern or folders are wanted as results.
        if (!(e.attributes & platform::kAttrDirectory) || e.name == u"." || e.name == u"..") continue;
        auto child = std::make_unique<Frame>();
        child->sub = top.sub + e.name + separator_;
        child->shortSub = top.shortSub + (e.shortName.empty() ? e.name : e.shortName) + separator_;
        // A folder already over the limit is skipped with everything below it.
        if (fullPrefix_.size() + child->sub.size() > kMaxPathChars) continue;
        OpenFrame(*child);  // a folder that cannot be listed still has its subfolders tried
        stack_.push_back(std::move(child));
    }
    done_ = true;
    return false;
}

// Each drop removes trailing separators and then the last component: "C:\a\b\.." loses two and
// becomes "C:\a". When no separator is left the result is empty; names other than "." and ".."
// leave the path as it is.
String FileLoop::Collapse(String path, StringView name) {
    int drop = name == u"." ? 1 : name == u".." ? 2 : 0;
    for (int i = 0; i < drop; ++i) {
        while (!path.empty() && IsPathSeparator(path.back())) path.pop_back();
        size_t sep = path.find_last_of(u"\\/");
        if (sep == String::npos) {
            path.clear();
            break;
        }
        path.resize(sep);
    }
    return path;
}

String FileLoop::Ext() const {
    size_t dot = entry_.name.find_last_of(u'.');
    // "a.tar.gz" gives "gz"; a name without a dot, or ending in one, gives an empty string.
    return dot == String::npos ? String() : entry_.name.substr(dot + 1);
}

String FileLoop::Dir() const {
    String d = prefix_ + entrySub_;
    // Drops one separator, so "C:\" becomes "C:". A pattern without a folder part gives an empty
    // string for entries in the starting folder.
    if (!d.empty() && IsPathSeparator(d.back())) d.pop_back();
    return d;
}

String FileLoop::Path() const { return Collapse(prefix_ + entrySub_ + entry_.name, entry_.name); }

namespace {
// The full forms are the system's own: their separators are the system's.
String SystemSeparators(String path) {
    for (char16_t& c : path) {
        if (IsPathSeparator(c)) c = platform::kPathSeparator;
    }
    return path;
}
}  // namespace

String FileLoop::FullPath() const {
    // entrySub_ was joined with the pattern's own separator, which may be "/", so it is converted
    // before it meets the system's prefix.
    return Collapse(fullPrefix_ + SystemSeparators(entrySub_) + entry_.name, entry_.name);
}

String FileLoop::ShortPath() const {
    return Collapse(shortPrefix_ + SystemSeparators(entryShortSub_) + String(ShortName()), entry_.name);
}

String FileLoop::Attrib() const { return AttributeLetters(entry_.attributes); }

String FileLoop::AttributeLetters(uint32_t a) {
    struct Letter {
        uint32_t bit;
        char16_t letter;
    };
    // The table order is the output order: an entry that is both archive and read-only gives "RA".
    static const Letter kLetters[] = {
        {platform::kAttrReadOnly, u'R'},  {platform::kAttrArchive, u'A'},    {platform::kAttrSystem, u'S'},
        {platform::kAttrHidden, u'H'},    {platform::kAttrNormal, u'N'},     {platform::kAttrDirectory, u'D'},
        {platform::kAttrOffline, u'O'},   {platform::kAttrCompressed, u'C'}, {platform::kAttrTemporary, u'T'},
    };
    String s;
    for (const Letter& l : kLetters) {
        if (a & l.bit) s.push_back(l.letter);
    }
    return s;
}

String FileLoop::LocalTimeText(int64_t utcTicks) {
    timestamp::CalendarTime t;
    // A negative value means there is no time; a failed conversion gives the same empty string.
    if (utcTicks < 0 || !platform::FileTimeToLocal(utcTicks, t)) return {};
    return timestamp::FormatTimestamp(t);
}

}  // namespace tdw
