// The execution engine's side of the object model's runtime hooks: variables, VarRefs, the
// pending exception around __Delete, and the current location for error objects.
#include "exec/object_hooks.h"

#include "exec/assign.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "loader/script.h"
#include "objects/runtime_hooks.h"

namespace tdw {

namespace {

// Follows aliases first, then separates three outcomes: a built-in is computed on each read, with
// a default Value if that fails; an unset variable gives Omitted, so the caller can tell it from
// an empty one; otherwise the stored value is returned.
Value ReadVariable(Var* var) {
    Var* v = var->Resolve();
    if (v->type == VarType::BuiltIn) {
        Value out;
        if (ReadBuiltInVar(v, out) != ExecResult::Ok) return Value();
        return out;
    }
    if (v->IsUnset()) return Value::Omitted();
    return v->value;
}

String VariableName(Var* var) { return var->name; }

// Accepts a variable or a VarRef object as target. Anything else is ignored and still reports Ok.
ExecResult AssignReference(const Value& target, const Value& value) {
    Var* v = nullptr;
    if (target.IsVariable()) v = target.variable();
    else if (target.IsObject()) {
        if (VarRef* r = AsVarRef(target.object())) v = &r->var;
    }
    if (!v) return ExecResult::Ok;
    if (value.IsOmitted()) {
        Var* h = v->Resolve();
        // An omitted value unsets the variable behind the aliases. Other kinds than Plain are left
        // as they were.
        if (h->type == VarType::Plain) {
            h->value = Value();
            h->attrs |= kAttrUnset;
        }
        return ExecResult::Ok;
    }
    return AssignToVar(v, value);
}

Value ReadReference(IObject* obj) {
    VarRef* r = AsVarRef(obj);
    if (!r) return Value::Omitted();
    return ReadVariable(&r->var);
}

IObject* NewVarRef() { return new VarRef; }

struct SavedState {
    bool hasException;
    Value exception;
    uint32_t flags;
};

// Parks the thread's pending exception in a heap record, so that __Delete starts with none. Each
// call needs one RestoreAfterDelete with the returned pointer, which frees the record.
void* SaveBeforeDelete() {
    ThreadRecord& t = CurrentThread();
    auto* s = new SavedState{t.hasException, std::move(t.exception), t.exceptionFlags};
    t.hasException = false;
    t.exception = Value();
    t.exceptionFlags |= kInDelete;
    return s;
}

// Replaces whatever exception is pending by now with the parked one. The flags are restored whole
// rather than by clearing kInDelete, so a nested deletion leaves the outer one's flag set.
void RestoreAfterDelete(void* p) {
    auto* s = static_cast<SavedState*>(p);
    ThreadRecord& t = CurrentThread();
    t.hasException = s->hasException;
    t.exception = std::move(s->exception);
    t.exceptionFlags = s->flags;
    delete s;
}

void CurrentLocation(ErrorLocation& out) {
    out.file = g_script.fullPath;
    out.line = CurrentLineNumber();
    out.what = String(CurrentFunctionName());
}

uint32_t LastSystemError() { return CurrentThread().lastError; }

}  // namespace

void InstallObjectHooks() {
    ObjectRuntimeHooks& h = RuntimeHooks();
    h.readVariable = ReadVariable;
    h.variableName = VariableName;
    h.assignReference = AssignReference;
    h.readReference = ReadReference;
    h.newVarRef = NewVarRef;
    h.saveBeforeDelete = SaveBeforeDelete;
    h.restoreAfterDelete = RestoreAfterDelete;
    h.currentLocation = CurrentLocation;
    h.lastSystemError = LastSystemError;
}

}  // namespace tdw
