// #Include inlining: paths, the included-once set and the combined text.
#include "include_inliner.h"

#include <set>

#include "compile_error.h"
#include "file_io.h"
#include "script_lines.h"
#include "script_text.h"

namespace fs = std::filesystem;

namespace tdwc {

namespace {

constexpr int kMaxNesting = 64;

// Identity of a file for the included-once rule.
fs::path file_identity(const fs::path& path) {
    std::error_code ec;
    fs::path id = fs::weakly_canonical(path, ec);
    if (ec) id = fs::absolute(path, ec).lexically_normal();
#ifdef _WIN32
    auto text = id.native();  // Windows file names ignore ASCII case
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<fs::path::value_type>(c + 32);
    id = fs::path(text);
#endif
    return id;
}

struct IncludeTarget {
    bool missing_is_silent = false;
    std::u16string path;
};

IncludeTarget parse_target(std::u16string_view parameter) {
    IncludeTarget target;
    if (parameter.size() > 2 && parameter[0] == u'*' && (parameter[1] == u'i' || parameter[1] == u'I') &&
        (parameter[2] == u' ' || parameter[2] == u'\t')) {
        target.missing_is_silent = true;
        parameter = strip_comment_and_blanks(parameter.substr(3));
    }
    if (parameter.size() >= 2 && parameter.front() == u'"' && parameter.back() == u'"')
        parameter = parameter.substr(1, parameter.size() - 2);
    target.path = std::u16string(parameter);
    return target;
}

class Inliner {
public:
    explicit Inliner(const fs::path& main_path) { included_.insert(file_identity(main_path)); }

    void add_file(const fs::path& file, std::u16string_view text, int depth) {
        fs::path include_dir = file.parent_path();
        LineContext context;
        const std::vector<PhysicalLine> lines = split_physical_lines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const PhysicalLine& line = lines[i];
            const std::optional<std::size_t> code = context.next(line.text);
            const std::optional<IncludeDirective> directive =
                code ? parse_include_directive(line.text.substr(*code)) : std::nullopt;
            if (!directive) {
                out_ += line.text;
                out_ += line.terminator;
                continue;
            }
            out_ += line.text.substr(0, *code);
            out_ += u"; ";
            out_ += line.text.substr(*code);
            out_ += line.terminator.empty() ? std::u16string_view(u"\n") : line.terminator;
            const std::string where = display_path(file) + ":" + std::to_string(i + 1) + ": ";
            include(*directive, include_dir, where, depth);
        }
        if (depth == 0) return;
        if (context.in_continuation_section())
            throw CompileError(display_path(file) + ": the file ends inside a continuation section (missing \")\")");
        if (!out_.empty() && out_.back() != u'\n' && out_.back() != u'\r') out_ += u'\n';
        if (context.in_block_comment()) out_ += u"*/\n";  // its end of file ends the comment
    }

    std::u16string take() { return std::move(out_); }

private:
    void include(const IncludeDirective& directive, fs::path& include_dir, const std::string& where, int depth) {
        const IncludeTarget target = parse_target(directive.parameter);
        if (target.path.empty()) throw CompileError(where + "#Include needs a file name");
        fs::path path(target.path);
        if (path.is_relative()) path = include_dir / path;
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            include_dir = path;
            return;
        }
        const fs::path id = file_identity(path);
        if (directive.kind == IncludeKind::Once && included_.count(id) != 0) return;
        if (depth + 1 > kMaxNesting)
            throw CompileError(where + "#Include nesting is deeper than " + std::to_string(kMaxNesting) + " levels");
        std::string bytes, reason;
        if (!try_read_file(path, bytes, reason)) {
            if (target.missing_is_silent) return;
            throw CompileError(where + "cannot open #Include file \"" + display_path(path) + "\": " + reason);
        }
        included_.insert(id);
        add_file(path, decode_script_bytes(bytes), depth + 1);
    }

    std::set<fs::path> included_;
    std::u16string out_;
};

}  // namespace

std::u16string inline_includes(const fs::path& main_path, std::u16string_view main_text) {
    Inliner inliner(main_path);
    inliner.add_file(main_path, main_text, 0);
    return inliner.take();
}

}  // namespace tdwc
