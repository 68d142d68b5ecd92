#include "exec/var_ref.h"

#include "objects/builtin_classes.h"
#include "objects/object.h"

namespace tdw {

VarRef::VarRef() {}

IObject* VarRef::GetBase() { return ProtoOf(BuiltInClass::VarRef); }

ExecResult VarRef::Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                          int count) {
    Object* proto = ProtoOf(BuiltInClass::VarRef);
    if (!proto) return NotHandled;
    return proto->Invoke(result, flags | kInvokeNoNewProp, name, thisValue, params, count);
}

VarRef* AsVarRef(IObject* obj) { return dynamic_cast<VarRef*>(obj); }

VarRef* MakeReference(Var* var) {
    // An alias that already owns a reference shares it.
    for (Var* v = var; v->type == VarType::Forward; v = v->target) {
        VarRef* r = v->ownedRef ? AsVarRef(v->ownedRef) : nullptr;
        if (r && v->target == &r->var) {
            r->AddRef();
            return r;
        }
    }
    Var* holder = var->Resolve();
    // The holder may itself be the embedded variable of a VarRef reached through an alias.
    VarRef* ref = new VarRef;
    ref->var.name = holder->name;
    ref->var.scope = holder->scope;
    ref->var.value = std::move(holder->value);
    ref->var.attrs = uint8_t((holder->attrs & kAttrUnset) | kAttrWrittenSomewhere);
    holder->value = Value();
    ref->AddRef();
    holder->MakeAlias(&ref->var, ref);
    if (var != holder) {
        ref->AddRef();
        var->MakeAlias(&ref->var, ref);
    }
    return ref;
}

}  // namespace tdw
