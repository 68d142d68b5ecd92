// Script-wide state: the loaded lines, functions, global variables, labels, the script's
// identity and the settings that directives make while loading.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "exec/var.h"

namespace tdw {

struct Line;
struct Label;
struct FuncDef;

enum class WarnMode : uint8_t { Off, OutputDebug, MsgBox, StdOut };

struct Script {
    // Identity (filled at start-up).
    String fullPath;
    String directory;
    String name;
    String initialWorkingDir;
    bool restarted = false;
    bool forced = false;

    // Loaded form.
    std::vector<Line*> allLines;       // in creation order, for listings
    Line* firstLine = nullptr;
    Line* lastLine = nullptr;
    VarList globals;
    std::vector<FuncDef*> functions;   // named, nested, methods, accessors, fat arrows
    std::vector<FuncDef*> implicitFunctions;
    std::vector<Label*> labels;        // top-level labels
    bool loading = true;               // before the auto-execute section starts

    // Directives.
    bool errorStdOut = false;
    uint32_t errorStdOutCodePage = 0;
    WarnMode warnVarUnset = WarnMode::MsgBox;
    WarnMode warnUnreachable = WarnMode::MsgBox;
    WarnMode warnLocalSameAsGlobal = WarnMode::Off;
    int singleInstance = 1;  // Prompt
    int maxThreads = 10;
    int maxThreadsPerHotkey = 1;
    bool maxThreadsBuffer = false;
    bool noTrayIcon = false;
    bool useHook = false;
    bool suspendExempt = false;
    bool winActivateForce = false;
    int hotIfTimeout = 1000;
    int clipboardTimeout = 1000;
    int inputLevel = 0;
};

extern Script g_script;

}  // namespace tdw
