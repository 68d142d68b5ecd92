// The one interface through which every property access, method call and item access
// reaches an object. It extends IDispatch, so every script object is also a COM automation
// object; the slots after the COM ones are the runtime's own, in this fixed order.
#pragma once
#include "exec/value.h"
#include "objects/com_types.h"

namespace tdw {
#ifdef _WIN32
using ::IDispatch;
using ::IUnknown;
#endif

class Object;

// Invocation flags: the low two bits select the kind of access.
enum : int {
    kInvokeGet = 0,
    kInvokeSet = 1,   // the value being assigned is the last parameter and is counted
    kInvokeCall = 2,
    kInvokeTypeMask = 3,
    kInvokeDefaultMember = 0x10000,
    kInvokeNoNewProp = 0x20000,
    kInvokeEnum = 0x80000,
};

class IObject : public IDispatch {
public:
    // Script-level member access. `name` is null for the default member ("Call" for a call,
    // "__Item" otherwise). Returns Ok, Fail, NotHandled (no such member) or ThreadExit.
    virtual ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue,
                              Value** params, int count) = 0;
    virtual StringView Type() = 0;
    virtual IObject* GetBase() = 0;
    virtual bool IsOfType(Object* prototype) = 0;
    // Called by Release when the last reference goes; returns whether the object is gone.
    virtual bool Delete() = 0;
    virtual ~IObject() = default;
};

}  // namespace tdw
