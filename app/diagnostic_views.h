// The text of the diagnostic views shown in the main window's pane: the most recently
// executed lines, the variables and their contents, and the key history with script
// information. Each view fits one buffer and is cut at a whole entry.
#pragma once
#include <cstdint>
#include <vector>
#include "app/line_history.h"
#include "exec/text.h"

namespace tdw {
class Var;
class VarList;
struct FuncDef;
struct Line;
class IObject;
}  // namespace tdw

namespace tdw::app {

inline constexpr size_t kViewBufferChars = 65534;
inline constexpr size_t kLineEntryChars = 200;

// A line as the lines view shows it (keyword and arguments).
String LineText(const Line& line);

// The lines view for the given history (oldest first). With newestRunning, the newest
// entry is a line still running at `now`.
String BuildLinesView(const LineHistoryEntry* entries, size_t count, uint64_t now, bool newestRunning);

// The variables view: the locals and statics of the running function and of each function
// enclosing it (innermost first), then the globals.
String BuildVariablesView(const FuncDef* running, const VarList& globals);
// One variable's entry (with its CR LF), or empty when it is not listed.
String VariableEntry(const Var& var);

// " {wrapper: 0x%IX, vt: 0x%04hX, value: 0x%I64X}" for a COM wrapper object: the COM layer
// installs a describer; other objects show their address.
void SetComObjectDescriber(bool (*describe)(IObject* obj, String& out));

struct ScriptInfo {
    String foregroundTitle;
    bool keyboardHook = false;
    bool mouseHook = false;
    unsigned enabledTimers = 0;
    unsigned timers = 0;
    std::vector<String> enabledTimerNames;
    int interruptedThreads = 0;
    int pausedThreads = 0;
    int threads = 0;
    int pausedLayers = 0;
    String modifiers;  // modifier keys down now, e.g. "LCtrl RShift"
    String keyHistory; // the key history table (hotkeys subsystem)
    bool keyHistoryEnabled = true;
};

String BuildKeyHistoryView(const ScriptInfo& info);

// "%0.2f" of a millisecond count given in seconds.
String SecondsText(uint64_t milliseconds);

}  // namespace tdw::app
