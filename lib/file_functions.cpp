#include "lib/file_functions.h"
#include <vector>
#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/file_status.h"
#include "lib/ini_file.h"
#include "lib/loop_files.h"
#include "lib/timestamp.h"
#include "objects/value_util.h"
#include "platform/fs_clock.h"
#include "platform/fs_errors.h"
#include "platform/fs_find.h"
#include "platform/fs_ops.h"

namespace tdw::lib {

namespace {

using platform::FindEntry;
using platform::IsPathSeparator;

bool Given(Value** params, int count, int i) { return i < count && !params[i]->IsOmitted(); }

String TextOf(Value** params, int count, int i) { return Given(params, count, i) ? ValueText(Resolve(*params[i])) : String(); }

void Fail(ResultToken& result, uint32_t code) { Raise(result, RaiseOSError(code)); }
void Succeed() { SetThreadLastError(0); }

// A path parameter that may be omitted inside a file loop (its current entry).
bool PathOrLoop(ResultToken& result, Value** params, int count, int i, String& path) {
    path = TextOf(params, count, i);
    if (!path.empty()) return true;
    if (FileLoop* loop = CurrentFileLoop()) {
        path = loop->Path();
        return true;
    }
    RaiseError(result, ErrorClass::ValueError, u"Parameter #" + String(1, char16_t(u'1' + i)) + u" must not be blank in this case.");
    return false;
}

void SplitPattern(StringView pattern, String& dir, String& name) {
    size_t sep = pattern.find_last_of(u"\\/");
    if (sep != StringView::npos) {
        dir = String(pattern.substr(0, sep + 1));
        name = String(pattern.substr(sep + 1));
    } else if (pattern.size() >= 2 && pattern[1] == u':') {
        dir = String(pattern.substr(0, 2));
        name = String(pattern.substr(2));
    } else {
        dir.clear();
        name = String(pattern);
    }
}

String Join(StringView dir, StringView name) {
    String s(dir);
    if (!s.empty() && !IsPathSeparator(s.back()) && s.back() != u':') s.push_back(platform::kPathSeparator);
    return s + String(name);
}

bool IsDots(StringView name) { return name == u"." || name == u".."; }

bool IsFolder(StringView path) {
    uint32_t a = 0;
    return platform::GetAttributes(path, a) && (a & platform::kAttrDirectory);
}

bool Exists(StringView path) {
    uint32_t a = 0;
    return platform::GetAttributes(path, a);
}

// The files (not folders) matching a pattern, as full paths from its folder as written.
std::vector<FindEntry> MatchingFiles(StringView pattern, String& dir) {
    String name;
    SplitPattern(pattern, dir, name);
    std::vector<FindEntry> out;
    platform::DirFinder finder;
    if (name.empty() || finder.Open(dir, name) != 0) return out;
    FindEntry e;
    while (finder.Next(e)) {
        if (!(e.attributes & platform::kAttrDirectory)) out.push_back(e);
    }
    return out;
}

// The destination of one file: into a folder, or through a name pattern with '*'.
String DestinationFor(StringView dest, StringView sourceName, bool destIsFolder) {
    if (destIsFolder) return Join(dest, sourceName);
    String dir, name;
    SplitPattern(dest, dir, name);
    if (name.find(u'*') == String::npos) return String(dest);
    auto splitExt = [](StringView n, String& base, String& ext, bool& hasDot) {
        size_t dot = n.find_last_of(u'.');
        hasDot = dot != StringView::npos;
        base = String(hasDot ? n.substr(0, dot) : n);
        ext = hasDot ? String(n.substr(dot + 1)) : String();
    };
    String sBase, sExt, dBase, dExt;
    bool sDot, dDot;
    splitExt(sourceName, sBase, sExt, sDot);
    splitExt(name, dBase, dExt, dDot);
    auto expand = [](const String& pat, const String& with) {
        String r;
        for (char16_t c : pat) {
            if (c == u'*') r += with;
            else r.push_back(c);
        }
        return r;
    };
    String result = expand(dBase, sBase);
    if (dDot) {
        String ext = expand(dExt, sExt);
        if (!ext.empty()) result += u"." + ext;
    }
    return dir + result;
}

// FileCopy and FileMove.
void CopyOrMove(ResultToken& result, Value** params, int count, bool move) {
    String source = TextOf(params, count, 0), dest = TextOf(params, count, 1);
    if (source.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    if (dest.empty()) return RaiseParamError(result, 2, Resolve(*params[1]));
    bool overwrite = Given(params, count, 2) && ValueTruth(Resolve(*params[2]));
    bool destIsFolder = IsFolder(dest);
    String dir, name;
    SplitPattern(source, dir, name);
    if (!platform::HasWildcards(name)) {
        if (IsFolder(source)) return Fail(result, platform::kErrorFileNotFound);
        String target = DestinationFor(dest, name, destIsFolder);
        uint32_t err = move ? platform::MoveFilePath(source, target, overwrite) : platform::CopyFilePath(source, target, overwrite);
        if (err) return Fail(result, err);
        return Succeed();
    }
    std::vector<FindEntry> files = MatchingFiles(source, dir);
    if (files.empty()) return Fail(result, platform::kErrorFileNotFound);
    uint32_t lastError = 0;
    for (const FindEntry& e : files) {
        String from = Join(dir, e.name), to = DestinationFor(dest, e.name, destIsFolder);
        uint32_t err = move ? platform::MoveFilePath(from, to, overwrite) : platform::CopyFilePath(from, to, overwrite);
        if (err) lastError = err;
    }
    if (lastError) return Fail(result, lastError);
    Succeed();
}

// Creates a folder and any missing parents.
uint32_t CreateTree(StringView path) {
    String p(path);
    while (p.size() > 1 && IsPathSeparator(p.back())) p.pop_back();
    if (p.empty()) return platform::kErrorPathNotFound;
    if (IsFolder(p)) return 0;
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && !IsPathSeparator(p[i])) continue;
        String prefix = p.substr(0, i);
        if (prefix.back() == u':' || IsPathSeparator(prefix.back()) || IsFolder(prefix)) continue;
        if (prefix.size() >= 2 && IsPathSeparator(prefix[0]) && IsPathSeparator(prefix[1])) {
            // \\server\share is not created.
            size_t seps = 0;
            for (size_t k = 2; k < prefix.size(); ++k) seps += IsPathSeparator(prefix[k]);
            if (seps < 2) continue;
        }
        uint32_t err = platform::CreateFolder(prefix);
        if (err && err != platform::kErrorAlreadyExists) return err;
    }
    return IsFolder(p) ? 0 : platform::kErrorAlreadyExists;  // a file is in the way
}

// The entries of a folder (without "." and ".."), read completely before the caller changes it.
uint32_t ListFolder(StringView path, std::vector<FindEntry>& entries) {
    platform::DirFinder finder;
    if (uint32_t err = finder.Open(path, u"*")) return err;
    FindEntry e;
    while (finder.Next(e)) {
        if (!IsDots(e.name)) entries.push_back(e);
    }
    return 0;
}

uint32_t RemoveTree(StringView path) {
    std::vector<FindEntry> entries;
    if (uint32_t err = ListFolder(path, entries)) return err;
    for (const FindEntry& entry : entries) {
        String child = Join(path, entry.name);
        uint32_t err;
        if (entry.attributes & platform::kAttrDirectory) {
            err = RemoveTree(child);
        } else {
            err = platform::DeleteFilePath(child);
            if (err == platform::kErrorAccessDenied && (entry.attributes & platform::kAttrReadOnly)) {
                platform::SetFileAttributeBits(child, entry.attributes & ~platform::kAttrReadOnly);
                err = platform::DeleteFilePath(child);
            }
        }
        if (err) return err;
    }
    return platform::RemoveFolder(path);
}

uint32_t CopyTree(StringView source, StringView dest, bool overwrite) {
    if (uint32_t err = CreateTree(dest)) return err;
    platform::DirFinder finder;
    if (uint32_t err = finder.Open(source, u"*")) return err;
    FindEntry e;
    while (finder.Next(e)) {
        if (IsDots(e.name)) continue;
        String from = Join(source, e.name), to = Join(dest, e.name);
        uint32_t err = (e.attributes & platform::kAttrDirectory) ? CopyTree(from, to, overwrite)
                                                                  : platform::CopyFilePath(from, to, overwrite);
        if (err) return err;
    }
    return 0;
}

// Moves the contents of `source` into the existing folder `dest`, replacing files.
uint32_t MergeTree(StringView source, StringView dest) {
    std::vector<FindEntry> entries;
    if (uint32_t err = ListFolder(source, entries)) return err;
    for (const FindEntry& entry : entries) {
        String from = Join(source, entry.name), to = Join(dest, entry.name);
        uint32_t err;
        if ((entry.attributes & platform::kAttrDirectory) && IsFolder(to)) err = MergeTree(from, to);
        else if (entry.attributes & platform::kAttrDirectory) err = platform::MoveFilePath(from, to, false);
        else err = platform::MoveFilePath(from, to, true);
        if (err) return err;
    }
    return platform::RemoveFolder(source);
}

String LocalTime(int64_t utcTicks) { return FileLoop::LocalTimeText(utcTicks); }

// "+", "-" or "^" followed by attribute letters (no sign: add).
bool ParseAttributeChange(StringView text, uint32_t& add, uint32_t& remove, uint32_t& toggle) {
    add = remove = toggle = 0;
    char16_t op = u'+';
    for (char16_t c : text) {
        uint32_t bit = 0;
        if (c == u'+' || c == u'-' || c == u'^') {
            op = c;
            continue;
        }
        switch (c) {
        case 'R': case 'r': bit = platform::kAttrReadOnly; break;
        case 'A': case 'a': bit = platform::kAttrArchive; break;
        case 'S': case 's': bit = platform::kAttrSystem; break;
        case 'H': case 'h': bit = platform::kAttrHidden; break;
        case 'N': case 'n': bit = platform::kAttrNormal; break;
        case 'O': case 'o': bit = platform::kAttrOffline; break;
        case 'T': case 't': bit = platform::kAttrTemporary; break;
        case ' ': case '\t': continue;
        default: return false;
        }
        (op == u'+' ? add : op == u'-' ? remove : toggle) |= bit;
    }
    return true;
}

bool WhichTime(Value** params, int count, int i, char16_t& which) {
    String w = TextOf(params, count, i);
    which = w.empty() ? u'M' : char16_t(w[0] & ~0x20);
    return which == u'M' || which == u'C' || which == u'A';
}

// Applies `fn` to every entry of a pattern with Loop Files modes; returns the last error.
template <typename Fn>
uint32_t ForEachMatch(StringView pattern, const LoopMode& mode, Fn fn, size_t& matched) {
    FileLoop loop(pattern, mode);
    uint32_t lastError = 0;
    matched = 0;
    while (loop.Next()) {
        ++matched;
        if (uint32_t err = fn(loop)) lastError = err;
    }
    return lastError;
}

}  // namespace

void BuiltIn_FileExist(ResultToken& result, Value** params, int count, int id) {
    String pattern = TextOf(params, count, 0);
    bool foldersOnly = id == 1;
    String dir, name;
    SplitPattern(pattern, dir, name);
    if (pattern.empty()) return result.SetEmpty();
    if (!platform::HasWildcards(name)) {
        uint32_t a = 0;
        if (!platform::GetAttributes(pattern, a) || (foldersOnly && !(a & platform::kAttrDirectory))) return result.SetEmpty();
        return result.SetText(FileLoop::AttributeLetters(a));
    }
    platform::DirFinder finder;
    if (finder.Open(dir, name) != 0) return result.SetEmpty();
    FindEntry e;
    while (finder.Next(e)) {
        if (IsDots(e.name)) continue;
        if (foldersOnly && !(e.attributes & platform::kAttrDirectory)) continue;
        return result.SetText(FileLoop::AttributeLetters(e.attributes));
    }
    result.SetEmpty();
}

void BuiltIn_FileDelete(ResultToken& result, Value** params, int count, int) {
    String pattern = TextOf(params, count, 0);
    if (pattern.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    String dir, name;
    SplitPattern(pattern, dir, name);
    if (!platform::HasWildcards(name)) {
        if (uint32_t err = platform::DeleteFilePath(pattern)) return Fail(result, err);
        return Succeed();
    }
    std::vector<FindEntry> files = MatchingFiles(pattern, dir);
    if (files.empty()) return Fail(result, platform::kErrorFileNotFound);
    uint32_t lastError = 0;
    for (const FindEntry& e : files) {
        if (uint32_t err = platform::DeleteFilePath(Join(dir, e.name))) lastError = err;
    }
    if (lastError) return Fail(result, lastError);
    Succeed();
}

void BuiltIn_FileCopy(ResultToken& result, Value** params, int count, int) { CopyOrMove(result, params, count, false); }
void BuiltIn_FileMove(ResultToken& result, Value** params, int count, int) { CopyOrMove(result, params, count, true); }

void BuiltIn_FileGetSize(ResultToken& result, Value** params, int count, int) {
    String path;
    if (!PathOrLoop(result, params, count, 0, path)) return;
    String units = TextOf(params, count, 1);
    int64_t divisor = 1;
    if (!units.empty()) {
        switch (units[0] | 0x20) {
        case 'b': divisor = 1; break;
        case 'k': divisor = 1024; break;
        case 'm': divisor = 1024 * 1024; break;
        default: return RaiseParamError(result, 2, Resolve(*params[1]));
        }
    }
    FindEntry e;
    uint32_t err = 0;
    if (!platform::GetEntry(path, e, &err)) return Fail(result, err);
    Succeed();
    result.SetInt(e.size / divisor);
}

void BuiltIn_FileGetTime(ResultToken& result, Value** params, int count, int) {
    String path;
    if (!PathOrLoop(result, params, count, 0, path)) return;
    char16_t which;
    if (!WhichTime(params, count, 1, which)) return RaiseParamError(result, 2, Resolve(*params[1]));
    FindEntry e;
    uint32_t err = 0;
    if (!platform::GetEntry(path, e, &err)) return Fail(result, err);
    Succeed();
    result.SetText(LocalTime(which == u'M' ? e.writeTime : which == u'C' ? e.creationTime : e.accessTime));
}

void BuiltIn_FileGetAttrib(ResultToken& result, Value** params, int count, int) {
    String path;
    if (!PathOrLoop(result, params, count, 0, path)) return;
    uint32_t a = 0, err = 0;
    if (!platform::GetAttributes(path, a, &err)) return Fail(result, err);
    Succeed();
    result.SetText(FileLoop::AttributeLetters(a));
}

void BuiltIn_FileSetTime(ResultToken& result, Value** params, int count, int) {
    timestamp::CalendarTime local;
    String when = TextOf(params, count, 0);
    if (when.empty()) local = platform::LocalNow();
    else if (!timestamp::ParseTimestamp(when, local)) return RaiseParamError(result, 1, Resolve(*params[0]));
    int64_t utc = 0;
    if (!platform::LocalToFileTime(local, utc)) return RaiseParamError(result, 1, Resolve(*params[0]));
    String pattern;
    if (!PathOrLoop(result, params, count, 1, pattern)) return;
    char16_t which;
    if (!WhichTime(params, count, 2, which)) return RaiseParamError(result, 3, Resolve(*params[2]));
    LoopMode mode;
    if (!ParseLoopMode(TextOf(params, count, 3), mode)) return RaiseParamError(result, 4, Resolve(*params[3]));
    size_t matched = 0;
    uint32_t err = ForEachMatch(pattern, mode, [&](FileLoop& loop) {
        return platform::SetFileTimes(loop.Path(), which == u'C' ? utc : -1, which == u'A' ? utc : -1, which == u'M' ? utc : -1);
    }, matched);
    if (!matched) return Fail(result, platform::kErrorFileNotFound);
    if (err) return Fail(result, err);
    Succeed();
}

void BuiltIn_FileSetAttrib(ResultToken& result, Value** params, int count, int) {
    uint32_t add, remove, toggle;
    if (!ParseAttributeChange(TextOf(params, count, 0), add, remove, toggle)) return RaiseParamError(result, 1, Resolve(*params[0]));
    String pattern;
    if (!PathOrLoop(result, params, count, 1, pattern)) return;
    LoopMode mode;
    if (!ParseLoopMode(TextOf(params, count, 2), mode)) return RaiseParamError(result, 3, Resolve(*params[2]));
    size_t matched = 0;
    uint32_t err = ForEachMatch(pattern, mode, [&](FileLoop& loop) {
        uint32_t a = (loop.Entry().attributes | add) & ~remove;
        a ^= toggle;
        a &= ~platform::kAttrDirectory;
        if (a & ~platform::kAttrNormal) a &= ~platform::kAttrNormal;  // "normal" means no other attribute
        return platform::SetFileAttributeBits(loop.Path(), a);
    }, matched);
    if (!matched) return Fail(result, platform::kErrorFileNotFound);
    if (err) return Fail(result, err);
    Succeed();
}

void BuiltIn_DirCreate(ResultToken& result, Value** params, int count, int) {
    String path = TextOf(params, count, 0);
    if (path.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    if (uint32_t err = CreateTree(path)) return Fail(result, err);
    Succeed();
}

void BuiltIn_DirDelete(ResultToken& result, Value** params, int count, int) {
    String path = TextOf(params, count, 0);
    if (path.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    bool recurse = Given(params, count, 1) && ValueTruth(Resolve(*params[1]));
    if (!IsFolder(path)) return Fail(result, Exists(path) ? platform::kErrorDirectoryInvalid : platform::kErrorPathNotFound);
    if (uint32_t err = recurse ? RemoveTree(path) : platform::RemoveFolder(path)) return Fail(result, err);
    Succeed();
}

void BuiltIn_DirCopy(ResultToken& result, Value** params, int count, int) {
    String source = TextOf(params, count, 0), dest = TextOf(params, count, 1);
    if (source.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    if (dest.empty()) return RaiseParamError(result, 2, Resolve(*params[1]));
    bool overwrite = Given(params, count, 2) && ValueTruth(Resolve(*params[2]));
    if (!IsFolder(source)) return Fail(result, platform::kErrorPathNotFound);
    if (!overwrite && Exists(dest)) return Fail(result, platform::kErrorAlreadyExists);
    if (uint32_t err = CopyTree(source, dest, overwrite)) return Fail(result, err);
    Succeed();
}

void BuiltIn_DirMove(ResultToken& result, Value** params, int count, int) {
    String source = TextOf(params, count, 0), dest = TextOf(params, count, 1);
    if (source.empty()) return RaiseParamError(result, 1, Resolve(*params[0]));
    if (dest.empty()) return RaiseParamError(result, 2, Resolve(*params[1]));
    String flag = TextOf(params, count, 2);
    // 0: the destination must not exist; 1: merge into an existing one; 2 or R: rename only.
    int mode = flag.empty() || flag == u"0" ? 0 : flag == u"1" ? 1 : (flag == u"2" || flag == u"R" || flag == u"r") ? 2 : -1;
    if (mode < 0) return RaiseParamError(result, 3, Resolve(*params[2]));
    if (!IsFolder(source)) return Fail(result, platform::kErrorPathNotFound);
    bool destExists = Exists(dest);
    uint32_t err;
    if (destExists && mode != 1) {
        err = platform::kErrorAlreadyExists;
    } else if (destExists) {
        err = IsFolder(dest) ? MergeTree(source, dest) : platform::kErrorAlreadyExists;
    } else {
        err = platform::MoveFilePath(source, dest, false);
        if (err == platform::kErrorNotSameDevice && mode != 2) {
            err = CopyTree(source, dest, false);  // another volume: copy, then remove the original
            if (!err) err = RemoveTree(source);
        }
    }
    if (err) return Fail(result, err);
    Succeed();
}

void BuiltIn_IniRead(ResultToken& result, Value** params, int count, int) {
    String file = TextOf(params, count, 0);
    IniDocument doc;
    if (uint32_t err = doc.Load(file)) return Fail(result, err);
    auto joinLines = [](const std::vector<String>& lines) {
        String s;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i) s.push_back(u'\n');
            s += lines[i];
        }
        return s;
    };
    bool hasDefault = Given(params, count, 3);
    std::optional<String> value;
    if (!Given(params, count, 1)) {
        std::vector<String> names = doc.SectionNames();
        if (!names.empty() || doc.exists()) value = joinLines(names);
    } else if (!Given(params, count, 2)) {
        if (auto lines = doc.SectionLines(TextOf(params, count, 1))) value = joinLines(*lines);
    } else {
        value = doc.Get(TextOf(params, count, 1), TextOf(params, count, 2));
    }
    if (!value) {
        if (hasDefault) return result.SetText(TextOf(params, count, 3));
        return Fail(result, platform::kErrorFileNotFound);
    }
    Succeed();
    result.SetText(*value);
}

void BuiltIn_IniWrite(ResultToken& result, Value** params, int count, int) {
    String value = TextOf(params, count, 0), file = TextOf(params, count, 1), section = TextOf(params, count, 2);
    if (file.empty()) return RaiseParamError(result, 2, Resolve(*params[1]));
    IniDocument doc;
    if (uint32_t err = doc.Load(file)) return Fail(result, err);
    if (Given(params, count, 3)) {
        doc.Set(section, TextOf(params, count, 3), value);
    } else {
        std::vector<String> lines;
        size_t start = 0;
        while (start <= value.size()) {
            size_t nl = value.find(u'\n', start);
            if (nl == String::npos) nl = value.size();
            String line = value.substr(start, nl - start);
            if (!line.empty() && line.back() == u'\r') line.pop_back();
            if (!line.empty()) lines.push_back(std::move(line));
            start = nl + 1;
        }
        doc.ReplaceSection(section, lines);
    }
    if (uint32_t err = doc.Save(file)) return Fail(result, err);
    Succeed();
}

void BuiltIn_IniDelete(ResultToken& result, Value** params, int count, int) {
    String file = TextOf(params, count, 0), section = TextOf(params, count, 1);
    IniDocument doc;
    if (uint32_t err = doc.Load(file)) return Fail(result, err);
    if (!doc.exists()) return Fail(result, platform::kErrorFileNotFound);
    bool changed = Given(params, count, 2) ? doc.DeleteKey(section, TextOf(params, count, 2)) : doc.DeleteSection(section);
    if (changed) {
        if (uint32_t err = doc.Save(file)) return Fail(result, err);
    }
    Succeed();
}

}  // namespace tdw::lib
