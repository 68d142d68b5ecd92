// The launcher behind Run, RunWait and the menu actions that open files: starts a
// process, or hands the target to the shell (documents, URLs, verbs), optionally under the
// credentials RunAs stored.
#pragma once
#include <cstdint>
#include <functional>
#include "exec/value.h"

namespace tdw::lib {

enum class ShowMode : uint8_t { Normal, Min, Max, Hide };

// "Min", "Max" and "Hide" (the whole option text, ASCII case folded); anything else Normal.
ShowMode ParseShowMode(StringView options);

struct LaunchRequest {
    String target;            // command line, file, document, URL or verb-prefixed target
    String parameters;        // separate argument text (internal callers only)
    bool hasParameters = false;
    String workingDir;        // empty: the current directory
    ShowMode show = ShowMode::Normal;
    bool reportErrors = true;
    bool wantProcessHandle = false;
    bool setLastError = true;
    bool allowRunAs = true;
    Value* pidOutput = nullptr;  // a reference to receive the process ID, or null
};

struct LaunchOutcome {
    bool launched = false;        // true also for an empty target (nothing to start)
    uintptr_t processHandle = 0;  // kept only when asked for (and the launch produced one)
    uint32_t processId = 0;
};

// Runs the launch. A failure is raised when errors are reported: the result is then that
// of the raised error (Fail, or Ok when the script chose to continue); `launched` tells
// whether anything started.
ExecResult Launch(const LaunchRequest& request, LaunchOutcome& outcome);

// The steps that need no system, exposed for the tests.
inline constexpr size_t kMaxTargetLength = 16383;

struct VerbSplit {
    String verb;    // empty: none
    String target;
};
// The verb of a target: a first word among "find", "explore", "open", "edit", "print",
// "properties" (ASCII case folded), or any first word written with a leading "*". The
// target is the text after the single space or tab that ends the word.
VerbSplit DetectVerb(StringView target);
bool IsShellVerb(StringView word);

struct ShellSplit {
    String file;
    String parameters;
};
// Splits a shell target into file and parameters: a quoted file name, else the first
// space that follows a known program extension or ends the name of an existing file.
ShellSplit SplitShellTarget(StringView target, const std::function<bool(StringView)>& isExistingFile);

// The text of a launch failure.
String LaunchErrorMessage(bool runAsPath, StringView action, StringView verb, StringView parameters);

}  // namespace tdw::lib
