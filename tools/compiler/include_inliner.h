// #Include inlining. The runtime ignores #Include and its relatives, so the
// compiler pastes every included file into the text it embeds.
//
// Line numbers. The runtime numbers the physical lines of the embedded text
// only; it knows nothing of the files it came from. Each #Include line stays
// in place as a comment line ("; #Include path"), so every line up to and
// including it keeps its number, and the included file's lines follow it.
// Every later line is therefore shifted by the number of physical lines the
// included file contributed (its own includes counted). Example: with a
// 10-line lib.tdw included at line 3 of main.tdw, main.tdw's line 4 is
// reported as line 14, and lib.tdw's line 1 as line 4. A skipped include
// (already included, a directory, or a missing "*i" file) adds no lines.
// An included file that ends inside a block comment gets one "*/" line
// appended, which counts as one more line.
//
// Rules followed:
// - Directive names `#Include`, `#IncludeAgain` (any ASCII case), `#导入`,
//   `#再次导入`, at the start of a code line after optional blanks, followed
//   by a blank or the end. Not recognised inside /* */ block comments nor in
//   continuation sections (a line starting with "(" up to one starting
//   with ")"); an end-of-line comment after the parameter is removed.
// - Parameter: a leading "*i " makes a missing or unreadable file silent;
//   surrounding double quotes are removed; a relative path is resolved
//   against the include directory, which starts as the including file's
//   directory. A path naming a directory makes it the include directory for
//   the rest of that file and includes nothing.
// - `#Include` inlines a file at most once (the main script counts as
//   included); `#IncludeAgain` always inlines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tdwc {

// Returns `main_text` (the decoded text of the script at `main_path`) with
// its includes inlined. Throws CompileError naming "FILE:LINE" of the
// directive for a file that cannot be read, for nesting deeper than 64
// levels, and for an included file that ends inside a continuation section.
std::u16string inline_includes(const std::filesystem::path& main_path, std::u16string_view main_text);

}  // namespace tdwc
