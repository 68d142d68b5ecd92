// VarRef: a reference to a variable (the result of "&var"), holding the variable's value in
// an embedded Var so the value outlives the function frame.
#pragma once
#include "exec/var.h"
#include "objects/object_base.h"

namespace tdw {

class VarRef : public ObjectBase {
public:
    VarRef();
    Var var;

    using ObjectBase::Invoke;
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;
    StringView Type() override { return u"VarRef"; }
    IObject* GetBase() override;
    bool IsOfType(Object*) override { return false; }
};

// The VarRef behind a value, or null.
VarRef* AsVarRef(IObject* obj);
// "&var": moves the variable's value into a VarRef and makes the variable an alias of it.
// Returns a new reference for the caller.
VarRef* MakeReference(Var* var);

}  // namespace tdw
