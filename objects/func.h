// Function objects: the Func base class and the native functions built on it.
//
// Script functions (UserFunc, Closure) derive from Func in the execution engine and
// override Call; everything here is native.
#pragma once
#include <cstdint>
#include "lib/builtin_table.h"
#include "objects/member_table.h"
#include "objects/object.h"

namespace tdw {

class Func : public Object {
public:
    // The base defaults to Func.Prototype.
    explicit Func(StringView name, Object* base = nullptr);

    String name;
    int minParams = 0;
    int maxParams = 0;
    bool isVariadic = false;

    using Object::Invoke;
    // A plain call of a function with no own properties goes straight to Call.
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;

    virtual bool IsBuiltIn() { return true; }
    // Whether the zero-based parameter must receive a variable reference.
    virtual bool ArgIsByRef(int index) { return false; }
    // Calls the function. Returns the call's result code (also left in result.result):
    // anything but Fail, FatalError and ThreadExit counts as completed.
    virtual ExecResult Call(ResultToken& result, Value** params, int count) = 0;
    // The function as a value: itself (with a reference added), or a closure over the
    // current frame for nested functions that need one.
    virtual IObject* CloseIfNeeded() {
        AddRef();
        return this;
    }

    // The shared argument-count check: raises "Too many/few parameters passed to function.".
    ExecResult CheckArgCount(int count);
};

// The Func behind a value, or null.
Func* AsFunc(IObject* obj);

class NativeFunc : public Func {
public:
    using Func::Func;
    uint8_t byRef[8] = {0};  // one-based positions that need a variable reference, 0-ended

    bool ArgIsByRef(int index) override;
    // Count check plus by-reference positions.
    ExecResult CheckArgs(Value** params, int count);
};

// A built-in function made from a table row, or a class constructor (id -1).
class BuiltInFunc : public NativeFunc {
public:
    BuiltInFunc(StringView name, BuiltInRoutine routine, int minParams, int maxParams, int id,
                const uint8_t* outputs = nullptr);
    BuiltInRoutine routine;
    int id;
    ExecResult Call(ResultToken& result, Value** params, int count) override;
};

// Fills Func.Prototype with the members all functions share.
void DefineFuncMembers(Object* prototype);

// A new function object for a built-in table row, named as the row spells it.
BuiltInFunc* NewBuiltInFunc(const BuiltInRow& row);

// A native member of a built-in class, bound to the prototype it belongs to.
class BuiltInMethod : public NativeFunc {
public:
    BuiltInMethod(StringView name, NativeMember fn, Object* prototype, int memberId, int memberKind);
    NativeMember fn;
    Object* prototype;  // not owned: the prototype owns this method
    uint8_t memberId;
    uint8_t memberKind;  // kCallGetter, kCallSetter or kCallMethod
    bool ArgIsByRef(int) override { return false; }
    ExecResult Call(ResultToken& result, Value** params, int count) override;
};

}  // namespace tdw
