// Callouts of script-level matches: each one calls the function held by the global
// variable pcre_callout with a match object for the match so far.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"
#include "lib/regex.h"
#include "lib/regex_exec.h"

namespace tdw::regex {

class ScriptCalloutHandler final : public CalloutHandler {
public:
    // `haystack` and `pattern` are passed on to the script function as they are.
    ScriptCalloutHandler(const Value& haystack, const Value& pattern) : haystack_(haystack), pattern_(pattern) {}
    int OnCallout(const CalloutEvent& event) override;

    // True once a callout raised an error or ended the thread: the match was aborted and
    // the caller reports `outcome()` instead of an engine error.
    bool failed() const { return failed_; }
    ExecResult outcome() const { return outcome_; }

private:
    int Abort(ExecResult why);
    const Value& haystack_;
    const Value& pattern_;
    bool failed_ = false;
    ExecResult outcome_ = ExecResult::Ok;
};

}  // namespace tdw::regex
