// Enumerators and the enumeration protocol used by For loops and argument spreading.
#pragma once
#include <cstdint>
#include "objects/func.h"

namespace tdw {

class Array;

// Base of every enumerator: a built-in function object whose parameters are all
// variable references; its base is Enumerator.Prototype.
class EnumBase : public Func {
public:
    explicit EnumBase(int varCount);
    bool ArgIsByRef(int) override { return true; }
    // Produces the next item into the given references; CondTrue, CondFalse or a failure.
    virtual ExecResult Next(Value* first, Value* second, int count) = 0;
    ExecResult Call(ResultToken& result, Value** params, int count) override;
};

// Produces item `index` of `target` into the references (`second` may be null; the
// count says how many loop variables there are). May advance `index` past items it skips.
// Returns CondTrue (assigned), CondFalse (past the end) or a failure code.
using ItemProducer = ExecResult (*)(Object* target, int64_t& index, Value* first, Value* second, int count);

class IndexEnumerator : public EnumBase {
public:
    // Holds a reference to `target` for its lifetime.
    IndexEnumerator(Object* target, ItemProducer producer, int varCount);
    ~IndexEnumerator() override;
    ExecResult Next(Value* first, Value* second, int count) override;

private:
    Object* target_;
    ItemProducer producer_;
    int64_t index_ = -1;
};

// Stores a value through a by-reference argument (a Variable token or a VarRef);
// Value::Omitted() makes it unset. A null or omitted argument is skipped.
ExecResult AssignToReference(Value* ref, const Value& value);

// The variable count an __Enum call asks for: its first argument, 1 when absent or unset.
int EnumVarCount(Value** params, int count);

// Step 1 of the protocol: the enumerator of `value` for `varCount` loop variables.
ExecResult GetEnumerator(Value& value, int varCount, Value& enumerator);
// Step 2: calls the enumerator with the references; `more` tells whether an item came.
ExecResult EnumeratorNext(Value& enumerator, Value** refs, int count, bool& more);
// Spreading a non-Array enumerable into a new Array of its values (one loop variable).
ExecResult EnumerateToArray(Value& value, Array*& out);

}  // namespace tdw
