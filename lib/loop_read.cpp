/*
 * Reads a text file line by line and keeps an output file beside it that is opened on first
 * request and shared until Finish closes both. The current loop comes from the installed provider,
 * or else from a pointer that ReadLoopScope objects set and restore, so scopes must end in reverse
 * order.
 */
#include "lib/loop_read.h"

namespace tdw {

namespace {
ReadLoopProvider g_provider = nullptr;
ReadLoop* g_scoped = nullptr;
}  // namespace

void SetReadLoopProvider(ReadLoopProvider provider) { g_provider = provider; }

ReadLoop* CurrentReadLoop() { return g_provider ? g_provider() : g_scoped; }

ReadLoopScope::ReadLoopScope(ReadLoop* loop) : saved_(g_scoped) { g_scoped = loop; }
ReadLoopScope::~ReadLoopScope() { g_scoped = saved_; }

// An error on closing the output is lost here; only a direct call to Finish reports it.
ReadLoop::~ReadLoop() { Finish(); }

uint32_t ReadLoop::Open(StringView inputPath, StringView outputPath, uint32_t codePage) {
    outputPath_ = String(outputPath);
    // Lines may end in CR LF, LF or a lone CR.
    return input_.Open(inputPath, kStreamRead | kStreamEolCrlf | kStreamEolCr | kStreamShareAll, codePage);
}

bool ReadLoop::NextLine() { return input_.ReadLine(line_); }

TextFile* ReadLoop::OutputFile(uint32_t flags, uint32_t codePage, uint32_t& error) {
    error = 0;
    if (!output_) {
        auto out = std::make_unique<TextFile>();
        error = out->Open(outputPath_, (flags & ~kStreamAccessMask) | kStreamAppend, codePage);
        if (error) return nullptr;
        // Stored only after a successful open, so a failed one is tried again on the next call.
        output_ = std::move(out);
        return output_.get();
    }
    output_->SetCodePage(codePage);
    output_->SetLineEndTranslation((flags & kStreamEolCrlf) != 0);
    return output_.get();
}

uint32_t ReadLoop::Finish() {
    input_.Close();
    uint32_t err = 0;
    if (output_) {
        if (!output_->Close()) err = output_->lastError();
        output_.reset();
    }
    return err;
}

}  // namespace tdw
