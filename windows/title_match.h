// Comparing a window's title (or a control's text) with a criterion by the title match
// mode: 1 starts with, 2 contains, 3 equal, 4 regular expression. Case-sensitive.
#pragma once
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw::windows {

inline constexpr int kMatchStart = 1, kMatchContains = 2, kMatchExact = 3, kMatchRegEx = 4;

// Fail only when a regular expression was bad (the error has been raised).
ExecResult TextMatchesByMode(StringView text, StringView criterion, int mode, bool& match);
// WinText and ExcludeText: contained in the text, or found by the pattern in RegEx mode.
ExecResult TextContains(StringView text, StringView criterion, int mode, bool& match);
// Class names: equal, or found by the pattern in RegEx mode.
ExecResult ClassMatches(StringView cls, StringView criterion, int mode, bool& match);
// Process executables: in RegEx mode the pattern against the full path; otherwise a
// case-insensitive comparison with the file name, or with the full path when the criterion
// holds a backslash.
ExecResult ExeMatches(StringView path, StringView criterion, int mode, bool& match);

bool EqualsIgnoringCase(StringView a, StringView b);

}  // namespace tdw::windows
