// Line classification for #Include inlining, following the runtime's source
// reader rules for blanks, comments, block comments and continuation sections.
#include "script_lines.h"

namespace tdwc {

namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

std::size_t skip_blanks(std::u16string_view s, std::size_t at) {
    while (at < s.size() && is_blank(s[at])) ++at;
    return at;
}

std::u16string_view trim_blanks(std::u16string_view s) {
    const std::size_t start = skip_blanks(s, 0);
    std::size_t end = s.size();
    while (end > start && is_blank(s[end - 1])) --end;
    return s.substr(start, end - start);
}

bool ascii_iequals(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "(" opens a continuation section unless it is "(:" or one of its
// blank-separated option words contains a bracket (then it is an expression).
bool opens_continuation_section(std::u16string_view code) {
    if (code.empty() || code[0] != u'(') return false;
    if (code.size() > 1 && code[1] == u':') return false;
    return code.find_first_of(u"()", 1) == std::u16string_view::npos;
}

}  // namespace

std::vector<PhysicalLine> split_physical_lines(std::u16string_view text) {
    std::vector<PhysicalLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        const std::size_t end_length = (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        lines.push_back({text.substr(start, i - start), text.substr(i, end_length)});
        i += end_length - 1;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back({text.substr(start), {}});
    return lines;
}

std::u16string_view strip_comment_and_blanks(std::u16string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == u';' && is_blank(text[i - 1])) {
            text = text.substr(0, i);
            break;
        }
    }
    return trim_blanks(text);
}

std::optional<std::size_t> LineContext::next(std::u16string_view line) {
    if (in_section_) {
        const std::size_t first = skip_blanks(line, 0);
        if (first < line.size() && line[first] == u')') in_section_ = false;
        return std::nullopt;  // a ")" line's rest is glued onto the section's line
    }
    if (in_block_comment_) {
        // Inside a block comment lines are taken as they are, untrimmed.
        if (line.substr(0, 2) == u"*/") {
            in_block_comment_ = false;
            return code_at(line, skip_blanks(line, 2));
        }
        if (line.size() >= 2 && line.substr(line.size() - 2) == u"*/") in_block_comment_ = false;
        return std::nullopt;
    }
    return code_at(line, skip_blanks(line, 0));
}

std::optional<std::size_t> LineContext::code_at(std::u16string_view line, std::size_t start) {
    const std::u16string_view code = strip_comment_and_blanks(line.substr(start));
    if (code.empty() || code[0] == u';') return std::nullopt;
    if (code.substr(0, 2) == u"/*") {
        // "/* ... */" on one line closes itself.
        in_block_comment_ = !(code.size() >= 4 && code.substr(code.size() - 2) == u"*/");
        return std::nullopt;
    }
    if (opens_continuation_section(code)) {
        in_section_ = true;
        return std::nullopt;
    }
    return start;
}

std::optional<IncludeDirective> parse_include_directive(std::u16string_view code) {
    code = strip_comment_and_blanks(code);
    if (code.empty() || code[0] != u'#') return std::nullopt;
    std::size_t name_end = 0;
    while (name_end < code.size() && !is_blank(code[name_end])) ++name_end;
    const std::u16string_view name = code.substr(0, name_end);
    IncludeDirective directive;
    if (ascii_iequals(name, u"#Include") || name == u"#导入")
        directive.kind = IncludeKind::Once;
    else if (ascii_iequals(name, u"#IncludeAgain") || name == u"#再次导入")
        directive.kind = IncludeKind::Again;
    else
        return std::nullopt;
    directive.parameter = std::u16string(trim_blanks(code.substr(name_end)));
    return directive;
}

}  // namespace tdwc
