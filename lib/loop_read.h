// The engine of the line-reading loop (Loop Read): the lines of a text file, and the loop's
// output file, which the first FileAppend without a file name inside the loop opens and which
// stays open until the loop ends.
//
// How the statement executor drives it:
//   ReadLoop loop;
//   uint32_t err = loop.Open(inputArg, outputArg, CurrentThread().settings.fileEncoding...);
//   if (err) {
//       if (loop has Else && ReadLoop::IsNotFound(err)) -> zero iterations (run the Else)
//       else -> set A_LastError = err, raise OSError(err)
//   }
//   ReadLoopScope scope(&loop);            // FileAppend finds the loop through CurrentReadLoop()
//   while (loop.NextLine()) {
//       // A_LoopReadLine = loop.Line()
//       ... run the body ...
//   }
//   uint32_t flushErr = loop.Finish();     // closes the output file; non-zero: raise OSError
#pragma once
#include <cstdint>
#include <memory>
#include "exec/text.h"
#include "lib/text_stream.h"

namespace tdw {

class ReadLoop {
public:
    ReadLoop() = default;
    ~ReadLoop();
    ReadLoop(const ReadLoop&) = delete;
    ReadLoop& operator=(const ReadLoop&) = delete;

    // Opens the input with the given (flagged) code page; remembers the output file name.
    // Returns 0 or the system error code.
    uint32_t Open(StringView inputPath, StringView outputPath, uint32_t codePage);
    static bool IsNotFound(uint32_t error) { return error == 2 || error == 3; }

    bool NextLine();
    StringView Line() const { return line_; }

    bool HasOutputFile() const { return !outputPath_.empty(); }
    StringView OutputPath() const { return outputPath_; }
    // The output file, opened for appending on first use with these stream flags and code
    // page (later calls reuse it, taking their code page and line-end option). Null on
    // failure, with the error code in `error`.
    TextFile* OutputFile(uint32_t flags, uint32_t codePage, uint32_t& error);
    // Closes the input and the output (flushing it). Returns 0 or the output's error code.
    uint32_t Finish();

private:
    TextFile input_;
    String line_;
    String outputPath_;
    std::unique_ptr<TextFile> output_;
};

// The innermost running read loop of the current pseudo-thread, or null. The core installs
// the provider (its thread record keeps the pointer); without one, scopes are tracked here.
using ReadLoopProvider = ReadLoop* (*)();
void SetReadLoopProvider(ReadLoopProvider provider);
ReadLoop* CurrentReadLoop();

// Makes a loop current for FileAppend while the scope lives (for cores without a provider).
class ReadLoopScope {
public:
    explicit ReadLoopScope(ReadLoop* loop);
    ~ReadLoopScope();
    ReadLoopScope(const ReadLoopScope&) = delete;
    ReadLoopScope& operator=(const ReadLoopScope&) = delete;

private:
    ReadLoop* saved_;
};

}  // namespace tdw
