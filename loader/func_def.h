// The definition of a script function as the loader builds it: parameters, variable lists,
// nesting, body lines. The callable object (UserFunc, exec/) refers to one of these.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "exec/value.h"
#include "exec/var.h"

namespace tdw {

struct Line;
struct Label;
class IObject;

enum DefaultKind : uint8_t { kDefaultNone = 0, kDefaultString = 1, kDefaultInteger = 2, kDefaultFloat = 3, kDefaultUnset = 4 };

struct ParamDef {
    Var* var = nullptr;
    bool byRef = false;
    uint8_t defaultKind = kDefaultNone;
    Value defaultValue;
};

struct FuncDef {
    String name;
    std::vector<ParamDef> params;  // declared parameters (hidden ones first), without the variadic one
    int minParams = 0;             // required parameters
    bool isVariadic = false;
    Var* restVar = nullptr;        // the named variadic parameter, if any
    FuncDef* outer = nullptr;      // enclosing function of a nested function
    IObject* owner = nullptr;      // class object or prototype of a method
    bool isFatArrow = false;
    bool isMethod = false;
    bool isStatic = false;
    bool isImplicit = false;       // hotkey / hotstring / #HotIf body
    bool assumeGlobal = false;
    bool assumeStatic = false;
    bool hasSuper = false;         // a method: `super` is allowed
    VarList locals;                // parameters included
    VarList statics;
    VarList globalDecls;           // names declared global inside the function
    Line* blockBegin = nullptr;    // the "{" of the body
    Line* firstLine = nullptr;     // first line of the body
    Line* blockEnd = nullptr;      // the "}" of the body
    std::vector<Label*> labels;
    std::vector<Line*> ownLines;   // lines of this body, nested bodies excluded
    std::vector<FuncDef*> nested;  // functions defined directly inside this one

    // Closure bookkeeping (load time, used at run time).
    std::vector<Var*> capturedLocals;  // this function's locals that nested functions capture
    struct FreeVar {
        Var* alias;       // the local alias in this function
        FuncDef* owner;   // the function whose captured local it refers to
        int slot;         // index in owner->capturedLocals
    };
    std::vector<FreeVar> freeVars;
    bool needsFrame = false;       // creates a frame per call (captured locals or closures inside)
    bool needsOuterFrame = false;  // reaches variables of an enclosing call: becomes a closure
    Var* constVar = nullptr;       // the variable that holds the function object (named functions)
    IObject* object = nullptr;     // the UserFunc object (one reference held here)

    // Run-time state.
    int depth = 0;

    int MaxParams() const { return int(params.size()); }
};

}  // namespace tdw
