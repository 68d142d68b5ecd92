// What the launcher asks of the system: process creation (plain or with logon), shell
// execution, waiting for a process. Windows does them; the native runner has none.
#pragma once
#include <cstdint>
#include "exec/text.h"
#include "lib/run_launcher.h"

namespace tdw::lib::run {

struct Credentials;

struct Started {
    uintptr_t process = 0;  // process handle (0 when none came back)
    uint32_t processId = 0;
};

// Whether the system can launch anything at all (false natively).
bool Available();

// Creates a process from a command line. On failure returns false with the system error.
bool CreateProcessLaunch(StringView commandLine, StringView workingDir, ShowMode show, const Credentials* logon,
                         Started& out, uint32_t& error);
// Hands a file (with parameters and a verb, both may be empty) to the shell.
bool ShellLaunch(StringView file, StringView parameters, StringView workingDir, StringView verb, ShowMode show,
                 Started& out, uint32_t& error);
void CloseProcess(uintptr_t process);

// Whether the path names an existing file that is not a directory (relative paths against
// the current directory).
bool IsExistingFile(StringView path);
// The current directory, and changing it (for splitting targets against a working directory).
String CurrentDirectory();
bool SetCurrentDirectoryTo(StringView dir);

// Waits for the process to end while events keep running; returns its exit code.
uint32_t WaitForProcess(uintptr_t process);

// The system's text for an error code, trailing line breaks removed.
String ErrorText(uint32_t code);

}  // namespace tdw::lib::run
