#include "lib/regex_exec.h"
#include <pcre.h>
#include <thread>
#include <vector>

namespace tdw::regex {

namespace {

// How much of the thread's stack a non-JIT match may use for its recursion. Windows gives
// the main thread far less stack than Linux does.
#ifdef _WIN32
constexpr unsigned long kStackBudget = 384 * 1024;
#else
constexpr unsigned long kStackBudget = 4 * 1024 * 1024;
#endif
constexpr int kJitStackStart = 32 * 1024;
constexpr int kJitStackMax = 8 * 1024 * 1024;

unsigned long RecursionLimit() {
    static const unsigned long limit = [] {
        int stackRecurse = 1;
        pcre16_config(PCRE_CONFIG_STACKRECURSE, &stackRecurse);
        // Asked this way, the engine answers minus the size of one recursion frame.
        int frame = -pcre16_exec(nullptr, nullptr, nullptr, -999, -999, 0, nullptr, 0);
        if (!stackRecurse || frame <= 0) return kMatchLimit;
        return kStackBudget / unsigned(frame);
    }();
    return limit;
}

std::thread::id g_scriptThread = std::this_thread::get_id();

struct JitStacks {
    std::vector<pcre16_jit_stack*> stacks;
    size_t depth = 0;  // matches running on this thread right now, the current one included
    ~JitStacks() {
        for (pcre16_jit_stack* s : stacks) pcre16_jit_stack_free(s);
    }
};
thread_local JitStacks t_jit;

pcre16_jit_stack* CurrentJitStack(void*) {
    size_t level = t_jit.depth ? t_jit.depth - 1 : 0;
    while (t_jit.stacks.size() <= level) {
        pcre16_jit_stack* s = pcre16_jit_stack_alloc(kJitStackStart, kJitStackMax);
        if (!s) return nullptr;  // the engine falls back to its small built-in stack
        t_jit.stacks.push_back(s);
    }
    return t_jit.stacks[level];
}

struct CalloutContext {
    const CompiledPattern* pattern;
    StringView subject;
    CalloutHandler* handler;
};

int CalloutTrampoline(pcre16_callout_block* block) {
    auto* ctx = static_cast<CalloutContext*>(block->callout_data);
    if (!ctx || !ctx->handler || !OnScriptThread()) return 0;
    CalloutEvent event{*ctx->pattern,
                       ctx->subject,
                       block->callout_number,
                       block->start_match,
                       block->current_position,
                       block->offset_vector,
                       block->capture_top,
                       block->version >= 2 ? reinterpret_cast<const char16_t*>(block->mark) : nullptr};
    return ctx->handler->OnCallout(event);
}

struct DepthGuard {
    DepthGuard() { ++t_jit.depth; }
    ~DepthGuard() { --t_jit.depth; }
};

}  // namespace

bool JitAvailable() {
    static const bool available = [] {
        int jit = 0;
        pcre16_config(PCRE_CONFIG_JIT, &jit);
        return jit != 0;
    }();
    return available;
}

void AttachJitStack(pcre16_extra* extra) { pcre16_assign_jit_stack(extra, CurrentJitStack, nullptr); }

bool OnScriptThread() { return std::this_thread::get_id() == g_scriptThread; }
void MarkScriptThread() { g_scriptThread = std::this_thread::get_id(); }

int Exec(const CompiledPattern& pattern, StringView subject, int startOffset, int options, int* ovector,
         int ovectorSize, CalloutHandler* handler, const char16_t** mark) {
    static const bool installed = [] {
        pcre16_callout = CalloutTrampoline;
        return true;
    }();
    (void)installed;

    // A private copy of the shared study block carries this attempt's own limits, mark
    // slot and callout context, so nested and concurrent matches never see each other's.
    pcre16_extra extra{};
    if (const pcre16_extra* shared = pattern.extra()) extra = *shared;
    CalloutContext ctx{&pattern, subject, handler};
    PCRE_UCHAR16* markOut = nullptr;
    extra.flags |= PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION | PCRE_EXTRA_CALLOUT_DATA |
                   PCRE_EXTRA_MARK;
    extra.match_limit = kMatchLimit;
    extra.match_limit_recursion = RecursionLimit();
    extra.callout_data = &ctx;
    extra.mark = &markOut;

    int rc;
    {
        DepthGuard depth;
        const char16_t* chars = subject.data() ? subject.data() : u"";
        rc = pcre16_exec(pattern.code(), &extra, reinterpret_cast<PCRE_SPTR16>(chars), int(subject.size()),
                         startOffset, options | PCRE_NO_UTF16_CHECK, ovector, ovectorSize);
    }
    if (mark) *mark = reinterpret_cast<const char16_t*>(markOut);
    if (rc > 0) {
        int pairs = ovectorSize / 3;
        for (int i = rc; i < pairs; ++i) ovector[2 * i] = ovector[2 * i + 1] = -1;
    }
    return rc;
}

}  // namespace tdw::regex
