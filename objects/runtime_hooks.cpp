#include "objects/runtime_hooks.h"
#include "exec/var.h"

namespace tdw {

namespace {
// Defaults that serve plain variables directly, for use before (or without) the engine.
Value DefaultReadVariable(Var* var) {
    Var* target = var->Resolve();
    return target->IsUnset() ? Value::Omitted() : target->value;
}

String DefaultVariableName(Var* var) { return var->name; }

ExecResult DefaultAssignReference(const Value& ref, const Value& value) {
    if (!ref.IsVariable()) return ExecResult::Ok;
    Var* target = ref.variable()->Resolve();
    if (target->type != VarType::Plain) return ExecResult::Ok;
    if (value.IsOmitted()) {
        target->value = Value();
        target->attrs |= kAttrUnset;
    } else {
        target->Assign(value);
    }
    return ExecResult::Ok;
}

ObjectRuntimeHooks MakeDefaults() {
    ObjectRuntimeHooks h;
    h.readVariable = DefaultReadVariable;
    h.variableName = DefaultVariableName;
    h.assignReference = DefaultAssignReference;
    return h;
}
}  // namespace

ObjectRuntimeHooks& RuntimeHooks() {
    static ObjectRuntimeHooks hooks = MakeDefaults();
    return hooks;
}

}  // namespace tdw
