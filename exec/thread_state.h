// The state of the running pseudo-thread that the language core reads and writes: current
// line, loop state, exception state and the per-thread settings.
#pragma once
#include <cstdint>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

struct Line;
struct FuncDef;

// Exception-mode flags.
enum : uint32_t {
    kInTry = 0x02,
    kInDelete = 0x04,
    kInActionCall = 0x08,
    kInCatch = 0x10,
};

struct FileEncoding {
    uint32_t codePage = 0;
    bool bom = false;  // "UTF-8" and "UTF-16" write a byte-order mark on new files
};

struct ThreadSettings {
    int titleMatchMode = 2;           // 1, 2, 3, or 4 for RegEx
    bool titleMatchFast = true;
    bool detectHiddenWindows = false;
    bool detectHiddenText = true;
    int sendMode = 1;                 // Event, Input, Play, InputThenPlay
    int winDelay = 100;
    int controlDelay = 20;
    int keyDelay = 10, keyDuration = -1;
    int keyDelayPlay = -1, keyDurationPlay = -1;
    int mouseDelay = 10, mouseDelayPlay = -1;
    int defaultMouseSpeed = 2;
    int coordMode[5] = {0, 0, 0, 0, 0};  // Caret, Menu, Mouse, Pixel, ToolTip: 0 Client, 1 Window, 2 Screen
    int messageCheckInterval = 5;
    bool isCritical = false;
    bool allowTimers = true;
    bool allowInterrupt = true;
    bool storeCapsLockMode = true;
    int sendLevel = 0;
    bool listLines = true;
    FileEncoding fileEncoding;
    int regView = 0;                  // 0 Default, 32, 64
};

class FileLoop;
class ReadLoop;
class RegLoop;

struct LoopState {
    int64_t index = 0;
    String field;          // Loop Parse
    bool hasField = false;
    FileLoop* file = nullptr;  // innermost Loop Files / Loop Read / Loop Reg (not owned)
    ReadLoop* read = nullptr;
    RegLoop* reg = nullptr;
};

struct ThreadRecord {
    Line* currentLine = nullptr;
    FuncDef* currentFunc = nullptr;
    LoopState loop;
    uint32_t exceptionFlags = 0;
    bool hasException = false;
    Value exception;             // the pending thrown value
    bool continueAfterError = false;  // an OnError callback chose to continue the failed call
    bool inBuiltIn = false;      // a built-in function is running (its errors may continue)
    int64_t eventInfo = 0;
    uint32_t lastError = 0;
    uint64_t lastMessageCheck = 0;
    ThreadSettings settings;
};

// Parses "UTF-8", "UTF-8-RAW", "UTF-16", "UTF-16-RAW", "CP" + number (or a bare number).
bool ParseEncodingName(StringView s, FileEncoding& enc, bool allowBareNumber);

namespace app::detail {
// Kept pointing at the running record by the thread stack (app/thread_stack.h).
extern ThreadRecord* g_currentRecord;
}  // namespace app::detail
ThreadRecord& CurrentThreadSlow();
// Inline: read on every call and many lines.
inline ThreadRecord& CurrentThread() {
    if (ThreadRecord* r = app::detail::g_currentRecord) return *r;
    return CurrentThreadSlow();
}
// The settings a new thread starts with (filled at start-up, changed by directives).
ThreadSettings& DefaultThreadSettings();

// For error objects and A_ variables.
int CurrentLineNumber();
StringView CurrentFileName();
StringView CurrentFunctionName();

}  // namespace tdw
