// The regular-expression layer on arbitrary pattern / subject / replacement triples: the
// option prefix parser, compiling (directly and through the shared cache), single match
// attempts with callouts, and RegExReplace's loop.
//
// Input: one control byte, then "pattern NUL subject NUL replacement" as UTF-8 (see
// fuzz_input.h). The control byte picks the starting offset, the replacement limit and
// what the callout handler answers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "regex_limit.h"
#include "lib/regex_cache.h"
#include "lib/regex_exec.h"
#include "lib/regex_options.h"
#include "lib/regex_pattern.h"
#include "lib/regex_replace.h"

using namespace tdw;
using namespace tdw::regex;

namespace {

// Short subjects, with the lower step limit (regex_limit.h), keep every input within seconds.
constexpr size_t kMaxSubject = 64;

// Answers callouts by the control byte: continue, fail this path, or end the match.
class Callouts : public CalloutHandler {
public:
    explicit Callouts(unsigned mode) : mode_(mode) {}
    int OnCallout(const CalloutEvent& e) override {
        FUZZ_CHECK(e.startMatch >= 0 && size_t(e.startMatch) <= e.subject.size());
        FUZZ_CHECK(e.currentPosition >= 0 && size_t(e.currentPosition) <= e.subject.size());
        FUZZ_CHECK(e.captureTop >= 1 && e.captureTop <= e.pattern.groupCount() + 1);
        ++calls_;
        switch (mode_) {
        case 0: return 0;
        case 1: return (e.number + calls_) % 2;
        case 2: return calls_ > 3 ? -1 : 0;
        default: return e.number == 255 ? 0 : 1;
        }
    }

private:
    unsigned mode_;
    int calls_ = 0;
};

void CheckOptions(StringView pattern) {
    PatternOptions o = ParsePatternOptions(pattern);
    FUZZ_CHECK(o.prefixLength <= pattern.size());
    if (o.prefixLength > 0) FUZZ_CHECK(pattern[o.prefixLength - 1] == u')');
}

void CheckNames(const CompiledPattern& p) {
    for (int g = 0; g <= p.groupCount(); ++g) {
        StringView name = p.GroupName(g);
        if (!name.empty()) FUZZ_CHECK(p.GroupNumber(name, nullptr) >= 0);
    }
    FUZZ_CHECK(p.GroupName(-1).empty() && p.GroupName(p.groupCount() + 1).empty());
}

void MatchOnce(const CompiledPattern& p, StringView subject, int start, Callouts& callouts) {
    if (CheckSubject(subject, start) != 0) return;
    std::vector<int> ovector(size_t(p.groupCount() + 1) * 3);
    const char16_t* mark = nullptr;
    int rc = Exec(p, subject, start, 0, ovector.data(), int(ovector.size()), &callouts, &mark);
    if (rc <= 0) return;
    FUZZ_CHECK(rc <= p.groupCount() + 1);
    for (int g = 0; g < rc; ++g) {
        int from = ovector[size_t(2 * g)], to = ovector[size_t(2 * g + 1)];
        FUZZ_CHECK(from >= -1 && to >= -1 && from <= int(subject.size()) && to <= int(subject.size()));
    }
}

void Replace(const CompiledPattern& p, StringView subject, StringView replacement, int start, int64_t limit,
             Callouts& callouts) {
    String out;
    int64_t count = -1;
    int rc = ReplaceMatches(p, subject, replacement, start, limit, &callouts, out, count);
    if (rc != 0) return;
    FUZZ_CHECK(count >= 0);
    if (limit >= 0) FUZZ_CHECK(count <= limit);
    if (count == 0) FUZZ_CHECK(out.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned control = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> parts = fuzz::SplitAtNul(rest, 3);
    String pattern = fuzz::WithLowerMatchLimit(fuzz::DecodeLenientUtf8(parts[0]));
    String subject = fuzz::DecodeLenientUtf8(parts[1]).substr(0, kMaxSubject);
    String replacement = fuzz::DecodeLenientUtf8(parts[2]);
    // Offsets past the end (and negative ones) are the engine's to refuse.
    const int start = int(control & 7) - 1 > int(subject.size()) ? int(subject.size()) + 1 : int(control & 7) - 1;
    const int64_t limit = (control >> 3 & 3) == 3 ? -1 : int64_t(control >> 3 & 3);

    CheckOptions(pattern);
    CompileError error;
    PatternRef p = CompiledPattern::Compile(pattern, error);
    CompileError cachedError;
    PatternRef cached = PatternCache::Shared().Fetch(pattern, cachedError);
    FUZZ_CHECK(bool(p) == bool(cached));
    if (!p) {
        FUZZ_CHECK(!FormatCompileError(error).empty());
        FUZZ_CHECK(error.code == cachedError.code && error.offset == cachedError.offset);
        return 0;
    }
    FUZZ_CHECK(p->text() == StringView(pattern));
    CheckNames(*p);

    Callouts callouts(control >> 5 & 3);
    MatchOnce(*p, subject, start < 0 ? 0 : start, callouts);
    Replace(*cached, subject, replacement, start, limit, callouts);
    return 0;
}
