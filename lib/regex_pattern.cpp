#include "lib/regex_pattern.h"
#include <pcre.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>
#include "exec/text_compare.h"
#include "lib/regex_exec.h"
#include "lib/regex_options.h"

namespace tdw::regex {

namespace {

// The engine's compiler grows its list of group names past 20 entries with a block that it
// frees only when the pattern compiles: a pattern with more names that then fails leaked
// that block on every attempt. So every compile records the blocks the engine allocates,
// and a failed one frees what is left of them.
thread_local std::vector<void*>* t_compileBlocks = nullptr;

void* EngineMalloc(size_t size) {
    void* p = std::malloc(size);
    if (p && t_compileBlocks) t_compileBlocks->push_back(p);
    return p;
}

void EngineFree(void* p) {
    if (p && t_compileBlocks) {
        auto it = std::find(t_compileBlocks->begin(), t_compileBlocks->end(), p);
        if (it != t_compileBlocks->end()) {
            *it = t_compileBlocks->back();
            t_compileBlocks->pop_back();
        }
    }
    std::free(p);
}

[[maybe_unused]] const bool kEngineAllocatorInstalled = (pcre16_malloc = EngineMalloc, pcre16_free = EngineFree, true);

// Records the engine's allocations while it lives; Discard() frees the ones still held.
class CompileBlocks {
public:
    CompileBlocks() : outer_(t_compileBlocks) { t_compileBlocks = &blocks_; }
    ~CompileBlocks() { t_compileBlocks = outer_; }
    void Discard() {
        t_compileBlocks = outer_;
        for (void* p : blocks_) std::free(p);
        blocks_.clear();
    }

private:
    std::vector<void*> blocks_;
    std::vector<void*>* outer_;
};

void AppendNumber(String& out, int n) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    for (char* p = buf; p < r.ptr; ++p) out.push_back(char16_t(*p));
}

// Callouts observe every match attempt, and study data lets the engine skip attempts that
// cannot succeed; so a pattern that may call out is studied only when asked to be, and it
// never goes through the JIT compiler.
bool MayCallOut(StringView proper, int flags) {
    if (flags & PCRE_AUTO_CALLOUT) return true;
    return proper.find(u"(?C") != StringView::npos;
}

}  // namespace

String FormatCompileError(const CompileError& error) {
    String s = u"Compile error ";
    AppendNumber(s, error.code);
    s += u" at offset ";
    AppendNumber(s, error.offset);
    s += u": ";
    for (unsigned char c : error.message) s.push_back(char16_t(c));
    return s;
}

PatternRef CompiledPattern::Compile(StringView text, CompileError& error) {
    PatternOptions options = ParsePatternOptions(text);
    StringView proper = text.substr(options.prefixLength);
    // The engine wants a terminated pattern; the text may hold NULs (\x00 is written
    // escaped), so they are passed through as the engine sees them: up to the first one.
    String terminated(proper);

    const char* message = nullptr;
    int code = 0;
    int offset = 0;
    // The engine checks the pattern's UTF-16 itself: a lone surrogate becomes its own
    // compile error instead of undefined behaviour.
    pcre16* re = nullptr;
    {
        CompileBlocks blocks;
        re = pcre16_compile2(reinterpret_cast<PCRE_SPTR16>(terminated.c_str()), options.compileFlags, &code,
                             &message, &offset, nullptr);
        if (!re) blocks.Discard();
    }
    if (!re) {
        error.code = code;
        error.offset = offset;
        error.message = message ? message : "";
        return nullptr;
    }

    std::shared_ptr<CompiledPattern> p(new CompiledPattern());
    p->text_ = String(text);
    p->prefixLength_ = options.prefixLength;
    p->compileFlags_ = options.compileFlags;
    p->code_ = re;
    pcre16_fullinfo(re, nullptr, PCRE_INFO_CAPTURECOUNT, &p->groupCount_);

    bool jit = !MayCallOut(proper, options.compileFlags) && JitAvailable();
    if (options.study || jit) {
        const char* studyError = nullptr;
        pcre16_extra* extra = pcre16_study(re, jit ? PCRE_STUDY_JIT_COMPILE : 0, &studyError);
        // A study failure only costs speed: the pattern still matches without it.
        if (!studyError && extra) {
            p->extra_ = extra;
            p->studied_ = options.study;
            int jitOk = 0;
            if (jit && pcre16_fullinfo(re, extra, PCRE_INFO_JIT, &jitOk) == 0 && jitOk) {
                p->jit_ = true;
                AttachJitStack(extra);
            }
        } else if (extra) {
            pcre16_free_study(extra);
        }
    }

    int nameCount = 0, entrySize = 0;
    PCRE_SPTR16 table = nullptr;
    pcre16_fullinfo(re, nullptr, PCRE_INFO_NAMECOUNT, &nameCount);
    if (nameCount > 0) {
        pcre16_fullinfo(re, nullptr, PCRE_INFO_NAMEENTRYSIZE, &entrySize);
        pcre16_fullinfo(re, nullptr, PCRE_INFO_NAMETABLE, &table);
        p->groupNames_.resize(size_t(p->groupCount_) + 1);
        for (int i = 0; i < nameCount; ++i) {
            PCRE_SPTR16 entry = table + size_t(i) * size_t(entrySize);
            int number = entry[0];
            const char16_t* name = reinterpret_cast<const char16_t*>(entry + 1);
            p->names_.push_back({String(name), number});
            if (number >= 0 && number <= p->groupCount_ && p->groupNames_[size_t(number)].empty())
                p->groupNames_[size_t(number)] = name;
        }
    }
    return p;
}

CompiledPattern::~CompiledPattern() {
    if (extra_) pcre16_free_study(extra_);
    if (code_) pcre16_free(code_);
}

StringView CompiledPattern::GroupName(int n) const {
    if (n < 0 || size_t(n) >= groupNames_.size()) return {};
    return groupNames_[size_t(n)];
}

int CompiledPattern::GroupNumber(StringView name, const int* ovector) const {
    int first = -1, firstTaken = -1;
    for (const NamedGroup& g : names_) {
        if (!EqualsNoCase(g.name, name)) continue;
        if (first < 0 || g.number < first) first = g.number;
        if (ovector && ovector[2 * g.number] >= 0 && (firstTaken < 0 || g.number < firstTaken)) firstTaken = g.number;
    }
    return firstTaken >= 0 ? firstTaken : first;
}

}  // namespace tdw::regex
