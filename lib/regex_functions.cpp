// RegExMatch, RegExReplace and ~=: argument handling, the starting position, errors, and
// the match object handed to the output variable.
#include <pcre.h>
#include <vector>
#include "exec/errors.h"
#include "exec/number_text.h"
#include "exec/var.h"
#include "lib/arg_values.h"
#include "lib/output_param.h"
#include "lib/regex.h"
#include "lib/regex_cache.h"
#include "lib/regex_match_object.h"
#include "lib/regex_replace.h"
#include "lib/regex_script_callout.h"
#include "lib/regex_utf16.h"

namespace tdw {

namespace {

using namespace regex;

// A long haystack is often matched many times in a row (a parser walking a document with
// a starting position): its UTF-16 check is remembered for the text block last checked.
// Holding a reference keeps that block from being changed in place or reused.
constexpr size_t kRememberCheckFrom = 256;
thread_local Value t_checkedText;

int CheckHaystack(const Value& held, StringView text, int start) {
    // Once nothing else holds the remembered text, keep it alive no longer.
    if (t_checkedText.IsString() && t_checkedText.block()->refs == 1) t_checkedText = Value();
    if (text.size() > size_t(INT32_MAX)) return PCRE_ERROR_BADLENGTH;  // beyond the engine's int lengths
    if (start < 0 || size_t(start) > text.size()) return 0;  // left to the engine to refuse
    bool known = held.IsString() && t_checkedText.IsString() && t_checkedText.block() == held.block() &&
                 t_checkedText.text().size() == text.size();
    if (!known) {
        if (FindLoneSurrogate(text) != StringView::npos) return PCRE_ERROR_BADUTF16;
        if (held.IsString() && text.size() >= kRememberCheckFrom) t_checkedText = held;
    }
    if (SplitsSurrogatePair(text, size_t(start))) return PCRE_ERROR_BADUTF16_OFFSET;
    return 0;
}

// The haystack as a String value (numbers in their text). The reference held for the call
// also keeps the text from being appended to in place while a callout runs script code.
bool HaystackArg(ResultToken& result, Value** params, int count, Value& held) {
    const Value& v = *params[0];
    const Value& r = v.IsVariable() ? v.variable()->Resolve()->value : v;
    if (r.IsObject()) {
        lib::RaiseArgTypeError(result, 1, u"String", r);
        return false;
    }
    if (r.IsString()) {
        held = r;
    } else {
        String scratch;
        held = Value(lib::ArgText(r, scratch));
    }
    return true;
}

bool PatternArg(ResultToken& result, Value** params, int count, Value& held) {
    String scratch;
    StringView text;
    if (!lib::TextArg(result, params, count, 1, scratch, text)) return false;
    const Value& v = *params[1];
    const Value& r = v.IsVariable() ? v.variable()->Resolve()->value : v;
    held = r.IsString() ? r : Value(text);
    return true;
}

ExecResult FetchPattern(StringView text, PatternRef& out) {
    CompileError error;
    out = PatternCache::Shared().Fetch(text, error);
    if (!out) return ThrowError(ErrorClass::Error, FormatCompileError(error));
    return ExecResult::Ok;
}

// Omitted: the start. Negative: counted from the end (at least 0). Positive: one-based,
// past the end meaning the end. An explicit 0 gives -1, which the engine refuses.
int StartOffset(bool omitted, int64_t pos, size_t length) {
    if (omitted) return 0;
    int64_t len = int64_t(length);
    if (pos < 0) return int(pos + len < 0 ? 0 : pos + len);
    if (pos == 0) return -1;
    return int(pos - 1 > len ? len : pos - 1);
}

ExecResult EngineError(int rc, const ScriptCalloutHandler* callouts) {
    if (callouts && callouts->failed()) return callouts->outcome();
    return ThrowError(ErrorClass::Error, u"PCRE execution error.", IntegerToString(rc));
}

// Room for the offsets of a typical pattern without touching the heap.
class OffsetVector {
public:
    explicit OffsetVector(int groupCount) : size_(3 * (groupCount + 1)) {
        if (size_ > int(sizeof inline_ / sizeof inline_[0])) heap_.resize(size_t(size_));
    }
    int* data() { return heap_.empty() ? inline_ : heap_.data(); }
    int size() const { return size_; }

private:
    int inline_[48];
    std::vector<int> heap_;
    int size_;
};

}  // namespace

void FnRegExMatch(ResultToken& result, Value** params, int count, int) {
    Value haystack, pattern;
    int64_t pos = 1;
    if (!HaystackArg(result, params, count, haystack) || !PatternArg(result, params, count, pattern) ||
        !lib::IntegerArg(result, params, count, 3, pos))
        return;
    PatternRef compiled;
    if (ExecResult r = FetchPattern(pattern.text(), compiled); r != ExecResult::Ok) return lib::Raise(result, r);

    StringView text = haystack.text();
    int start = StartOffset(lib::ArgOmitted(params, count, 3), pos, text.size());
    if (int bad = CheckHaystack(haystack, text, start)) return lib::Raise(result, EngineError(bad, nullptr));

    OffsetVector ov(compiled->groupCount());
    ScriptCalloutHandler callouts(haystack, pattern);
    const char16_t* mark = nullptr;
    int rc = Exec(*compiled, text, start, 0, ov.data(), ov.size(), &callouts, &mark);
    if (rc == PCRE_ERROR_NOMATCH) {
        result.SetInt(0);
        if (count > 2) lib::AssignOutput(params[2], Value());
        return;
    }
    if (rc < 0) return lib::Raise(result, EngineError(rc, &callouts));
    result.SetInt(int64_t(ov.data()[0]) + 1);
    if (count > 2 && !params[2]->IsOmitted()) {
        auto* match = new RegExMatchObject(*compiled, haystack, ov.data(), compiled->groupCount() + 1, mark);
        lib::AssignOutput(params[2], Value::AdoptObject(match));
    }
}

void FnRegExReplace(ResultToken& result, Value** params, int count, int) {
    Value haystack, pattern;
    String replScratch;
    StringView replacement;
    int64_t limit = -1, pos = 1;
    if (!HaystackArg(result, params, count, haystack) || !PatternArg(result, params, count, pattern) ||
        !lib::TextArg(result, params, count, 2, replScratch, replacement) ||
        !lib::IntegerArg(result, params, count, 4, limit) || !lib::IntegerArg(result, params, count, 5, pos))
        return;
    PatternRef compiled;
    if (ExecResult r = FetchPattern(pattern.text(), compiled); r != ExecResult::Ok) return lib::Raise(result, r);

    StringView text = haystack.text();
    int start = StartOffset(lib::ArgOmitted(params, count, 5), pos, text.size());
    if (int bad = CheckHaystack(haystack, text, start)) return lib::Raise(result, EngineError(bad, nullptr));

    ScriptCalloutHandler callouts(haystack, pattern);
    String replaced;
    int64_t done = 0;
    int rc = ReplaceMatches(*compiled, text, replacement, start, limit, &callouts, replaced, done, true);
    if (rc < 0) return lib::Raise(result, EngineError(rc, &callouts));
    if (done == 0) result.Set(haystack);
    else result.SetText(replaced);
    if (count > 3) lib::AssignOutput(params[3], Value(done));
}

void FnRegEx(ResultToken& result, Value** params, int count, int id) {
    if (id == 1) FnRegExReplace(result, params, count, id);
    else FnRegExMatch(result, params, count, id);
}

ExecResult RegExMatchOperator(ResultToken& result, const Value& subject, const Value& pattern) {
    Value s = subject, p = pattern;
    Value* params[] = {&s, &p};
    result.result = ExecResult::Ok;
    FnRegExMatch(result, params, 2, 0);
    return result.result;
}

void FnRegExMatchOperator(ResultToken& result, Value** params, int count, int id) {
    FnRegExMatch(result, params, count < 2 ? count : 2, id);
}

ExecResult RegExFind(StringView text, StringView pattern, bool& found) {
    found = false;
    PatternRef compiled;
    TDW_TRY(FetchPattern(pattern, compiled));
    if (FindLoneSurrogate(text) != StringView::npos) return EngineError(PCRE_ERROR_BADUTF16, nullptr);
    OffsetVector ov(compiled->groupCount());
    // Native callers run no script code in the middle of a match: callouts do nothing here.
    int rc = Exec(*compiled, text, 0, 0, ov.data(), ov.size(), nullptr, nullptr);
    if (rc == PCRE_ERROR_NOMATCH) return ExecResult::Ok;
    if (rc < 0) return EngineError(rc, nullptr);
    found = true;
    return ExecResult::Ok;
}

}  // namespace tdw
