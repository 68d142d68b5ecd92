/*
 * Runs a script function when the engine reaches a callout and passes its answer back as the
 * callout's return code. OnCallout finds the default function through the global reader, builds a
 * match object for the state so far and makes the call. A script failure is stored by Abort and
 * stops the match.
 */
#include "lib/regex_script_callout.h"
#include <pcre.h>
#include <vector>
#include "exec/errors.h"
#include "lib/regex_match_object.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
GlobalVariableReader g_reader = nullptr;
}

void SetRegExGlobalReader(GlobalVariableReader reader) { g_reader = reader; }

namespace regex {

int ScriptCalloutHandler::Abort(ExecResult why) {
    failed_ = true;
    outcome_ = why;
    return PCRE_ERROR_CALLOUT;
}

int ScriptCalloutHandler::OnCallout(const CalloutEvent& e) {
    // Once a call has failed, no further script code runs for this handler.
    if (failed_) return PCRE_ERROR_CALLOUT;
    Value fn;
    if (!g_reader || !g_reader(u"pcre_callout", fn)) return 0;
    if (fn.IsOmitted() || (fn.IsString() && fn.text().empty())) return 0;
    if (!fn.IsObject()) return Abort(ThrowError(ErrorClass::Error, u"Invalid pcre_callout"));

    // The match so far: the attempt's start to the current position, and the groups
    // closed up to now.
    int pairs = e.pattern.groupCount() + 1;
    std::vector<int> ov(size_t(pairs) * 2, -1);
    ov[0] = e.startMatch;
    ov[1] = e.currentPosition;
    // Groups from captureTop upwards keep -1 and so read as not having taken part.
    for (int g = 1; g < pairs && g < e.captureTop; ++g) {
        ov[size_t(2 * g)] = e.ovector[2 * g];
        ov[size_t(2 * g + 1)] = e.ovector[2 * g + 1];
    }
    Value subject = haystack_.IsString() ? haystack_ : Value(e.subject);
    Value match = Value::AdoptObject(new RegExMatchObject(e.pattern, subject, ov.data(), pairs, e.mark));
    Value number(int64_t(e.number));
    Value position(int64_t(e.startMatch) + 1);
    Value haystack = subject;
    Value pattern = pattern_;
    Value* args[] = {&match, &number, &position, &haystack, &pattern};

    ResultToken result;
    ExecResult r = CallFunction(result, fn, args, 5);
    if (IsAbort(r) || IsAbort(result.result)) return Abort(IsAbort(r) ? r : result.result);
    Value answer = Resolve(result.value);
    // An answer that is neither number nor string counts as 0, which lets matching continue.
    // Clamping keeps the sign, where plain narrowing could turn 4294967296 into 0.
    int64_t code = answer.IsNumber() || answer.IsString() ? ValueToInteger(answer) : 0;
    if (code > INT32_MAX) code = INT32_MAX;
    if (code < INT32_MIN) code = INT32_MIN;
    return int(code);
}

}  // namespace regex
}  // namespace tdw
