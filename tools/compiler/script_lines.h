// Physical lines of a script, as the runtime's source reader sees them:
// which lines are code (where a directive could stand) and which are inert
// (inside a block comment or a continuation section, or comments).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdwc {

struct PhysicalLine {
    std::u16string_view text;        // without its line end
    std::u16string_view terminator;  // "\r\n", "\n", "\r", or empty for a last line without one
};

// Splits at CR LF, LF and lone CR, like the runtime's text stream. A final
// line end does not start another (empty) line.
std::vector<PhysicalLine> split_physical_lines(std::u16string_view text);

// Follows block comments and continuation sections from line to line.
class LineContext {
public:
    // Feeds the next physical line. Returns the offset in `line` where code
    // starts (its first non-blank character, or the text after a closing
    // "*/"), or nothing when the line holds no code: blank, a comment, the
    // inside of a block comment, or part of a continuation section.
    std::optional<std::size_t> next(std::u16string_view line);

    bool in_block_comment() const { return in_block_comment_; }
    bool in_continuation_section() const { return in_section_; }

private:
    std::optional<std::size_t> code_at(std::u16string_view line, std::size_t start);

    bool in_block_comment_ = false;
    bool in_section_ = false;
};

enum class IncludeKind { Once, Again };

struct IncludeDirective {
    IncludeKind kind = IncludeKind::Once;
    std::u16string parameter;  // after the blanks, end-of-line comment removed
};

// Recognises `#Include`, `#IncludeAgain` (ASCII case-insensitive) and `#导入`,
// `#再次导入` (exact) at the start of `code`, followed by a blank or the end.
std::optional<IncludeDirective> parse_include_directive(std::u16string_view code);

// Cuts an end-of-line comment (a ";" right after a space or tab) and the
// blanks around the rest.
std::u16string_view strip_comment_and_blanks(std::u16string_view text);

}  // namespace tdwc
