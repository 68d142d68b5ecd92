/*
 * Supplies the core's own built-in routine and finds it by name. FnIsSetRef serves both the
 * IsSetRef row and the function object from IsSetFunc, so the two give the same answer.
 */
#include "exec/core_routines.h"


#include "exec/call_callback.h"
#include "exec/errors.h"
#include "exec/text_compare.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "objects/func.h"
#include "objects/value_util.h"

namespace tdw {

// IsSet(var) and IsSetRef(ref): 0 for an unset plain variable, 1 otherwise.
void FnIsSetRef(ResultToken& r, Value** params, int, int) {
    Value& p = *params[0];
    Var* v = nullptr;
    if (p.IsVariable()) v = p.variable();
    else if (IObject* o = ObjectOf(p)) {
        if (VarRef* ref = AsVarRef(o)) v = &ref->var;
    }
    if (!v) {
        r.result = ThrowTypeError(u"variable reference", p);
        return;
    }
    // An alias is followed first, so the variable behind it is tested. Variables of other types
    // than Plain count as set.
    Var* h = v->Resolve();
    r.value = Value(int64_t(h->type == VarType::Plain && h->IsUnset() ? 0 : 1));
}

namespace {

struct CoreRow {
    const char16_t* en;
    const char16_t* zh;
    BuiltInRoutine routine;
};
// Rows the table leaves without a routine that the core can complete.
const CoreRow kCore[] = {
    {u"IsSetRef", u"是否赋值地址", FnIsSetRef},
};

}  // namespace

BuiltInRoutine CoreRoutineFor(StringView name) {
    // English names match in any letter case, Chinese ones exactly; null means the core has no
    // routine.
    for (const CoreRow& row : kCore)
        if (EqualsNoCase(name, StringView(row.en)) || name == StringView(row.zh)) return row.routine;
    return nullptr;
}

IObject* IsSetFunc() {
    static BuiltInFunc* f = new BuiltInFunc(u"IsSet", FnIsSetRef, 1, 1, 0);
    return f;
}

}  // namespace tdw
