// Running a compiled pattern: one match attempt with the engine's limits, a JIT stack per
// nesting depth, and callouts handed to a C++ handler.
#pragma once
#include "exec/text.h"
#include "lib/regex_pattern.h"

struct pcre16_extra;

namespace tdw::regex {

// Match-step limit of every attempt: past it a runaway (catastrophically backtracking)
// match fails with the engine's match-limit code instead of running on.
inline constexpr unsigned long kMatchLimit = 10000000;

bool JitAvailable();
// Gives JIT code a stack of its own for each nesting level (a callout may run another match).
void AttachJitStack(pcre16_extra* extra);

// A callout reached during a match.
struct CalloutEvent {
    const CompiledPattern& pattern;
    StringView subject;
    int number;             // callout number; 255 for automatic callouts
    int startMatch;         // offset where the current match attempt started
    int currentPosition;    // offset reached by the match so far
    const int* ovector;     // capture offsets so far, in pairs
    int captureTop;         // groups below this number may be set
    const char16_t* mark;   // the current mark name, or null
};

class CalloutHandler {
public:
    // 0 continues; a positive value fails the current match path; a negative value ends
    // the whole match with that code.
    virtual int OnCallout(const CalloutEvent& event) = 0;

protected:
    ~CalloutHandler() = default;
};

// Callouts are honoured only on the thread that runs the script. That thread is the one
// that started the program, unless the start-up code names another.
bool OnScriptThread();
void MarkScriptThread();

// One match attempt from `startOffset` with the engine's exec `options`. The subject must
// be valid UTF-16 (checked once by the caller: see regex_utf16.h). `ovector` holds
// 3 * (groupCount + 1) ints; on a match every group that did not take part reads -1.
// Returns the engine's result: positive on a match, -1 (no match) or another negative code.
// `mark` (may be null) receives the mark name of a match or failure, or null.
int Exec(const CompiledPattern& pattern, StringView subject, int startOffset, int options, int* ovector,
         int ovectorSize, CalloutHandler* handler, const char16_t** mark);

}  // namespace tdw::regex
