// The compiled (postfix) form of an expression and the symbols it is made of.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

class Var;
class IObject;
struct Line;
struct FuncDef;

enum Sym : uint8_t {
    // Operands.
    SYM_STRING, SYM_INTEGER, SYM_FLOAT, SYM_MISSING, SYM_VAR, SYM_OBJECT, SYM_DYNAMIC, SYM_SUPER,
    SYM_BEGIN,
    SYM_POST_INC, SYM_POST_DEC,
    SYM_PROPERTY,
    SYM_CPAREN, SYM_CBRACKET, SYM_CBRACE,
    SYM_OPAREN, SYM_OBRACKET, SYM_OBRACE,
    SYM_COMMA,
    SYM_ASSIGN, SYM_ASSIGN_ADD, SYM_ASSIGN_SUB, SYM_ASSIGN_MUL, SYM_ASSIGN_DIV, SYM_ASSIGN_FLOORDIV,
    SYM_ASSIGN_BITOR, SYM_ASSIGN_BITXOR, SYM_ASSIGN_BITAND, SYM_ASSIGN_SHL, SYM_ASSIGN_SHR, SYM_ASSIGN_CONCAT,
    SYM_TERN_ELSE, SYM_TERN_THEN,
    SYM_OR, SYM_AND,
    SYM_IS,
    SYM_EQUAL, SYM_EQUALCASE, SYM_NOTEQUAL, SYM_NOTEQUALCASE,
    SYM_GT, SYM_LT, SYM_GTOE, SYM_LTOE,
    SYM_REGEXMATCH,
    SYM_CONCAT,
    SYM_PERCENT,
    SYM_BITOR, SYM_BITXOR, SYM_BITAND,
    SYM_SHL, SYM_SHR,
    SYM_FLOORDIV,
    SYM_ADD, SYM_SUB,
    SYM_MUL, SYM_DIV,
    SYM_POWER,
    SYM_LOWNOT,
    SYM_NEGATE, SYM_PLUS,
    SYM_REF,
    SYM_NOT, SYM_BITNOT,
    SYM_ISSET,
    SYM_PRE_INC, SYM_PRE_DEC,
    SYM_CALL,
    SYM_UNSET,
    SYM_RESERVED,
    SYM_END,
    // Used only in compiled output.
    SYM_NOP,         // a callee bound at load time (the call token carries it)
    SYM_INCDEC_MEMBER,  // ++/-- on a property or item: between its get and its set
    SYM_COUNT
};

inline bool IsOperandSym(int s) { return s <= SYM_SUPER; }

// Variable usage.
enum : uint8_t { kUsageRead = 0, kUsageIsSet = 1, kUsageRef = 2, kUsageTarget = 3, kUsageOutput = 4 };

// Call descriptor flags.
enum : uint32_t {
    kCallSet = 1,
    kCallParens = 2,
    kCallExpand = 0x1000,
    kCallDynName = 0x2000,
    kCallGetHalf = 0x4000,
    kCallPostResult = 0x8000,  // the set of a postfix ++/-- on a member: the result is the old value
};

struct CallDesc {
    IObject* func = nullptr;  // a function known at load time (one reference held)
    String name;              // member name
    bool hasName = false;
    uint32_t flags = 0;
    int paramCount = 0;
    std::vector<bool> byRefArgs;  // arguments passed as the variable itself
};

struct ExprToken {
    Value literal;             // string / integer / float / object operand
    Var* var = nullptr;        // variable operand, once bound
    CallDesc* call = nullptr;  // call, property, assignment-to-member
    uint32_t jump = 0;         // ternary, and, or: index of the last token of the part to skip
    uint8_t sym = SYM_END;
    uint8_t usage = kUsageRead;
    uint8_t flags = 0;         // kTokCloseIfNeeded, kTokByRef, kTokPost, kTokYieldsVar
    int8_t delta = 0;          // SYM_INCDEC_MEMBER: +1 or -1
};

enum : uint8_t {
    kTokCloseIfNeeded = 1,  // an object operand that is a function taken as a value
    kTokByRef = 2,          // a "&var" argument passed as the variable itself
    kTokPost = 4,           // SYM_INCDEC_MEMBER: postfix form
    kTokYieldsVar = 8,      // an assignment whose result is its variable (the operand of "&")
};

struct CompiledExpr {
    std::vector<ExprToken> tokens;  // postfix, ends with SYM_END
    int stackNeed = 0;
    Line* line = nullptr;
    int argIndex = 0;
    FuncDef* scope = nullptr;
    String text;
    std::vector<String> names;  // names of variable tokens not bound yet (by token index)
};

// Compiles one argument of a line in the scope of `func`. Reports and returns null on error.
CompiledExpr* CompileExpression(Line* line, int argIndex, FuncDef* func);
// Binds the variables that expressions only read (after every assignment target is known).
bool BindReadVariables(CompiledExpr* e);
// After every read is bound: reads of nested functions that turned out to need a closure go
// through their captured variable.
bool RebindLateClosureReads(std::vector<CompiledExpr*>& exprs);
// All compiled expressions in creation order.
std::vector<CompiledExpr*>& AllExpressions();

}  // namespace tdw
