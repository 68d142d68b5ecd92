// INI files, read and edited by the runtime itself (the same on every target): sections in
// brackets, "key=value" lines, ";" comments; names compare without regard to ASCII letter
// case and the first match wins. Edits keep every other line as it was.
//
// Encoding: a UTF-16 or UTF-8 byte-order mark is followed, and kept when saving; a file
// without one is read in the ANSI code page. A new file is written as UTF-16 with its mark,
// so any text round-trips. Lines are written with CR LF.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "exec/text.h"

namespace tdw::lib {

class IniDocument {
public:
    // A missing file loads as an empty document (and `exists` is false). Returns 0 or the
    // system error code.
    uint32_t Load(StringView path);
    uint32_t Save(StringView path);
    bool exists() const { return exists_; }

    // The value with blanks trimmed and one pair of enclosing quotes removed.
    std::optional<String> Get(StringView section, StringView key) const;
    std::vector<String> SectionNames() const;
    // The section's key lines (comments and blank lines left out), or nothing when the
    // section does not exist.
    std::optional<std::vector<String>> SectionLines(StringView section) const;

    void Set(StringView section, StringView key, StringView value);
    // Replaces the section's content with these "key=value" lines (creating it if needed).
    void ReplaceSection(StringView section, const std::vector<String>& lines);
    bool DeleteKey(StringView section, StringView key);
    bool DeleteSection(StringView section);

private:
    // The line range [begin, end) of a section's body; false when it does not exist.
    bool FindSection(StringView section, size_t& header, size_t& begin, size_t& end) const;
    std::optional<size_t> FindKey(size_t begin, size_t end, StringView key) const;
    size_t EndOfContent(size_t begin, size_t end) const;

    std::vector<String> lines_;
    uint32_t codePage_ = 1200;
    bool bom_ = true;
    bool exists_ = false;
};

}  // namespace tdw::lib
