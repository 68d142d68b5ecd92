// Calling and invoking values from C++: the shared steps of member lookup, function calls
// and primitive values (which are served by their class prototypes).
#pragma once
#include "exec/value.h"
#include "objects/iobject.h"

namespace tdw {

class Object;

// The class prototype of a primitive value (String, Integer or Float), or null for an
// object or unset value.
Object* PrototypeForValue(const Value& v);
// The same by kind: String, Integer or Float (null for any other kind).
Object* PrimitivePrototype(TokenKind kind);

// Invokes a member on any value: an object directly; a primitive through its class
// prototype with kInvokeNoNewProp. Returns NotHandled without raising.
ExecResult InvokeValue(ResultToken& result, Value& target, int flags, const char16_t* name, Value** params,
                       int count);
// As InvokeValue, but a NotHandled outcome raises the member error.
ExecResult InvokeValueOrFail(ResultToken& result, Value& target, int flags, const char16_t* name,
                             Value** params, int count);

// Calls a function value as a function: (params...). Raises the member error for "Call"
// when it is not callable.
ExecResult CallFunction(ResultToken& result, const Value& fn, Value** params, int count);
ExecResult CallFunction(ResultToken& result, IObject* fn, Value** params, int count);
// Calls a function value as a method: (thisValue, params...).
ExecResult CallAsMethod(ResultToken& result, const Value& fn, Value& thisValue, Value** params, int count);

// A small argument array: inline for short lists, on the heap for long ones.
class ArgList {
public:
    explicit ArgList(int capacity);
    ~ArgList();
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    void Push(Value* v) { items_[count_++] = v; }
    Value** data() { return items_; }
    int size() const { return count_; }

private:
    Value* inline_[32];
    Value** items_;
    int count_ = 0;
};

// Takes the value out of a result token and resets it to a fresh state.
Value TakeResult(ResultToken& result);

}  // namespace tdw
