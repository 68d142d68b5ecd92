// One compiled pattern: the engine's code, its study data (and JIT code), the option
// prefix length and the group names. Immutable once built and shared by reference count,
// so a running match or callout keeps its pattern alive even after the cache lets go.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "exec/text.h"

struct real_pcre16;
struct pcre16_extra;

namespace tdw::regex {

struct CompileError {
    int code = 0;
    int offset = 0;       // within the pattern proper (after the option prefix)
    std::string message;  // the engine's own text
};

// "Compile error %d at offset %d: %hs".
String FormatCompileError(const CompileError& error);

class CompiledPattern;
using PatternRef = std::shared_ptr<const CompiledPattern>;

class CompiledPattern {
public:
    // Parses the option prefix of `text` and compiles the rest. Returns null and fills
    // `error` when the engine refuses the pattern.
    static PatternRef Compile(StringView text, CompileError& error);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    StringView text() const { return text_; }  // the whole text, prefix included
    size_t prefixLength() const { return prefixLength_; }
    int compileFlags() const { return compileFlags_; }
    int groupCount() const { return groupCount_; }  // not counting the whole match
    bool studied() const { return studied_; }
    bool usesJit() const { return jit_; }
    bool hasNames() const { return !names_.empty(); }

    // The name of group `n`, empty when it has none.
    StringView GroupName(int n) const;
    // The group of that name (ASCII letters compared without case). With duplicate names,
    // the first such group that took part in the match (by `ovector`, may be null), else
    // the first such group. -1 when no group has the name.
    int GroupNumber(StringView name, const int* ovector) const;

    const real_pcre16* code() const { return code_; }
    const pcre16_extra* extra() const { return extra_; }

private:
    CompiledPattern() = default;
    String text_;
    size_t prefixLength_ = 0;
    int compileFlags_ = 0;
    int groupCount_ = 0;
    bool studied_ = false;
    bool jit_ = false;
    real_pcre16* code_ = nullptr;
    pcre16_extra* extra_ = nullptr;
    std::vector<String> groupNames_;  // by group number; empty when the pattern names none
    struct NamedGroup {
        String name;
        int number;
    };
    std::vector<NamedGroup> names_;   // in the engine's name-table order (by name, then number)
};

}  // namespace tdw::regex
