// The loaded form of a script statement: one Line per statement, with its arguments, its
// links to neighbouring, related and parent lines, and the action codes.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

class Var;
class Object;
struct CompiledExpr;
struct FuncDef;

enum ActionCode : uint8_t {
    ACT_INVALID = 0,
    ACT_ASSIGN = 1,
    ACT_EXPRESSION = 2,
    ACT_BLOCK_BEGIN = 3,
    ACT_BLOCK_END = 4,
    ACT_STATIC = 5,
    ACT_HOTIF = 6,
    ACT_EXIT = 7,
    ACT_IF = 8,
    ACT_ELSE = 9,
    ACT_LOOP = 10,
    ACT_LOOP_FILES = 11,
    ACT_LOOP_REG = 12,
    ACT_LOOP_READ = 13,
    ACT_LOOP_PARSE = 14,
    ACT_FOR = 15,
    ACT_WHILE = 16,
    ACT_UNTIL = 17,
    ACT_BREAK = 18,
    ACT_CONTINUE = 19,
    ACT_GOTO = 20,
    ACT_RETURN = 21,
    ACT_TRY = 22,
    ACT_CATCH = 23,
    ACT_FINALLY = 24,
    ACT_THROW = 25,
    ACT_SWITCH = 26,
    ACT_CASE = 27,
    ACT_COUNT = 28,
};

inline bool IsLoopAction(int a) { return a >= ACT_LOOP && a <= ACT_WHILE; }
// Statements that take a body (and so become the pending statement when added).
inline bool TakesBody(int a) {
    return (a >= ACT_IF && a <= ACT_WHILE) || a == ACT_TRY || a == ACT_CATCH || a == ACT_FINALLY || a == ACT_SWITCH;
}

enum ArgKind : uint8_t { ARG_NORMAL = 0, ARG_INPUT_VAR = 1, ARG_OUTPUT_VAR = 2 };

struct ArgRecord {
    uint8_t kind = ARG_NORMAL;
    bool isExpr = false;
    String text;                // after escape translation
    std::vector<bool> literal;  // per character: came from an escape sequence (may be empty)
    Var* var = nullptr;         // input / output variable, once bound
    CompiledExpr* expr = nullptr;
    struct FatArrow {
        size_t begin, end;  // the text the function covers
        FuncDef* func;
    };
    std::vector<FatArrow> fatArrows;
};

struct Line;

struct Label {
    String name;
    Line* target = nullptr;
    int lineNumber = 0;
};

// Extra data of a Catch line.
struct CatchInfo {
    Var* outputVar = nullptr;
    String classList;
    std::vector<IObject*> prototypes;
};

struct Line {
    uint8_t action = ACT_INVALID;
    uint16_t fileIndex = 0;
    int32_t lineNumber = 0;
    std::vector<ArgRecord> args;
    FuncDef* func = nullptr;       // the function this line belongs to (null: top level)
    FuncDef* blockFunc = nullptr;  // on the "{" and "}" of a function body: that function
    CatchInfo* catchInfo = nullptr;
    void* attribute = nullptr;     // other extra data (hotkey criteria)
    Line* prev = nullptr;
    Line* next = nullptr;
    Line* related = nullptr;
    Line* parent = nullptr;
    Line* nextCase = nullptr;      // Case lines: the next Case of the same Switch block
    Label* gotoLabel = nullptr;    // Goto with a literal label
    Line* jumpTarget = nullptr;    // Break/Continue resolved to an outer loop
    bool staticDone = false;       // Static initialiser already ran (also: a nested class initialised)
    Object* initClass = nullptr;   // a nested class's definition statement: its static initialisation
    CompiledExpr* selfAppend = nullptr;  // "x := x . y": the text to append to x in place
    bool isFatArrowBody = false;   // "{" of a fat-arrow function

    int argc() const { return int(args.size()); }
};

// English and Chinese action names (index = action code); English used in messages.
const char16_t* ActionNameEnglish(int action);

}  // namespace tdw
