// Script variables. A Var holds one Value plus its kind flags. Every operation first follows
// the alias chain (Forward -> target) to the variable that holds the value; only the name and
// the scope flags are read from the variable as written.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

struct BuiltInVarRow;
struct FuncDef;

enum class VarType : uint8_t { Forward, Plain, ReadOnly, BuiltIn };

// Scope flags. A variable is global exactly when kScopeLocal is clear.
enum : uint8_t {
    kScopeGlobal = 0,
    kScopeLocal = 1,
    kScopeParameter = 2,
    kScopeStatic = 4,
    kScopeCaptured = 8,
    kScopeHidden = 16,
};

enum : uint8_t {
    kAttrUnset = 1,
    kAttrWrittenSomewhere = 2,  // load time: assigned, declared or referenced for writing
    kAttrReadSomewhere = 4,     // load time: read by some expression
    kAttrDeclared = 8,          // declared explicitly (global/local/static)
    kAttrConstant = 16,         // a load-time constant (function or class): never reset by calls
    kAttrReported = 32,         // load time: already named in an unset-variable warning
};

class Var {
public:
    Var() = default;
    explicit Var(StringView n, uint8_t sc = kScopeGlobal) : name(n), scope(sc) {}
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    ~Var();

    Value value;                 // Plain / ReadOnly: the value
    Var* target = nullptr;       // Forward: the variable that holds the value
    IObject* ownedRef = nullptr; // a VarRef (or captured frame object) this variable keeps alive
    const BuiltInVarRow* builtin = nullptr;
    FuncDef* constDef = nullptr;  // the function a constant variable was defined to hold
    String name;
    VarType type = VarType::Plain;
    uint8_t scope = kScopeGlobal;
    uint8_t attrs = kAttrUnset;

    Var* Resolve() {
        Var* v = this;
        while (v->type == VarType::Forward) v = v->target;
        return v;
    }
    bool IsLocal() const { return scope & kScopeLocal; }
    bool IsStatic() const { return scope & kScopeStatic; }
    bool IsUnset() const { return attrs & kAttrUnset; }

    // Plain assignment (the caller has checked the type).
    void Assign(Value v) {
        value = std::move(v);
        attrs &= uint8_t(~kAttrUnset);
    }
    // Back to an unset, empty plain variable; drops an alias and its owned reference.
    void Reset();
    // Makes this variable an alias of `to`, optionally keeping `ref` alive (one reference taken over).
    void MakeAlias(Var* to, IObject* ref);

    // Complete state, for recursion backups and For loop variables.
    struct State {
        Value value;
        Var* target;
        IObject* ownedRef;
        VarType type;
        uint8_t attrs;
    };
    void SaveTo(State& s);       // moves the state out, leaving an unset plain variable
    void RestoreFrom(State& s);  // drops the current state and moves `s` back in
};

// The kind word of a variable for messages: "global", "local", "static", "parameter",
// "built-in variable", or the type name of a constant's object.
String VarKindWord(Var* v);

// Sorted (ASCII case-insensitive) list of variables.
class VarList {
public:
    Var* Find(StringView name, size_t* insertPos = nullptr) const;
    void Insert(Var* v, size_t pos) { items_.insert(items_.begin() + long(pos), v); }
    Var* Add(Var* v);  // inserts at its sorted position
    const std::vector<Var*>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<Var*> items_;
};

}  // namespace tdw
