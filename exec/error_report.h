// Error routing: load-time errors, run-time errors (thrown as error objects or reported),
// warnings and critical errors, and the text formats they are written in.
#pragma once
#include "exec/errors.h"
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw {

struct Line;
enum class WarnMode : uint8_t;

// Load time: reports the error at `lineNumber` of the embedded script and returns false.
bool LoadError(StringView message, StringView extra, int lineNumber);
bool LoadErrorAt(const Line* line, StringView message, StringView extra);

// Run time. `resultType` is what the caller wants back if the script continues: Fail,
// FatalError or AskContinue.
ExecResult ReportError(ErrorClass cls, StringView message, StringView extra, ExecResult resultType, Line* line = nullptr);
// A line itself is at fault (statements, jumps): no error class unless one is thrown.
ExecResult ReportLineError(Line* line, StringView message, StringView extra, ExecResult resultType = ExecResult::Fail);
// The thread's pending exception was not caught: OnError callbacks, then the report.
ExecResult ReportUnhandled(ExecResult resultType);
// A critical error: reported, then the program exits (exit code 2).
ExecResult CriticalError(StringView message);
// The report of a critical error alone, against the current line (the caller ends the process).
void ShowCriticalError(StringView message);
// A warning in the given mode, at a line number.
void Warn(WarnMode mode, StringView message, StringView extra, int lineNumber);

// The one-line form "%s (%d) : ==> %s\n" plus "     Specifically: %s\n".
String FormatStdErrorText(StringView file, int lineNumber, StringView message, StringView extra);
// Writes text to standard output in the #ErrorStdOut encoding.
void WriteErrorStdOut(StringView text);

}  // namespace tdw
