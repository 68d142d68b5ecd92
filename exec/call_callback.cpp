/*
 * Decides whether a script object can take a given number of arguments, and calls one with copied
 * values. ValidateCallback asks the object for its parameter properties through ReadIntProp, which
 * keeps a missing property apart from a failed read. CallCallback does no such check itself, so an
 * unsuitable callback has to be turned away first.
 */
#include "exec/call_callback.h"

#include "exec/errors.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
// Reads an integer property; NotHandled when the object has none.
ExecResult ReadIntProp(IObject* obj, const char16_t* name, int64_t& out, bool& present) {
    ResultToken r;
    Value self = Value::FromObject(obj);
    ExecResult e = obj->Invoke(r, kInvokeGet, name, self, nullptr, 0);
    present = false;
    if (e == NotHandled) return ExecResult::Ok;
    if (e != ExecResult::Ok) return e;
    if (!r.value.IsInteger()) return ThrowError(ErrorClass::TypeError, u"Type mismatch.", name);
    out = r.value.integer();
    present = true;
    return ExecResult::Ok;
}
}  // namespace

ExecResult ValidateCallback(IObject* cb, int paramCount) {
    if (!AsObject(cb)) return ExecResult::Ok;  // foreign objects are accepted as they are
    int64_t minP = 0, maxP = 0;
    bool hasMin, hasMax = false;
    TDW_TRY(ReadIntProp(cb, u"MinParams", minP, hasMin));
    if (hasMin && minP > paramCount) return ThrowError(ErrorClass::ValueError, u"Invalid callback function.");
    // A minimum equal to the count already fits, so MaxParams is read only when MinParams has not
    // settled the matter. For 2 arguments, MinParams 1 with MaxParams 1 fails unless IsVariadic
    // reads as true.
    if (paramCount > 0 && (!hasMin || minP != paramCount)) {
        TDW_TRY(ReadIntProp(cb, u"MaxParams", maxP, hasMax));
        if (hasMax && maxP < paramCount) {
            ResultToken r;
            Value self = Value::FromObject(cb);
            ExecResult e = cb->Invoke(r, kInvokeGet, u"IsVariadic", self, nullptr, 0);
            if (IsAbort(e)) return e;
            if (!(e == ExecResult::Ok && ValueTruth(r.value)))
                return ThrowError(ErrorClass::ValueError, u"Invalid callback function.");
        }
    }
    // With no parameter property found, the object must at least have a Call method.
    if (!hasMin && !hasMax) {
        Object* o = AsObject(cb);
        if (o && !o->FindMethod(u"Call")) return ThrowMemberError(Value::FromObject(cb), kInvokeCall, u"Call");
    }
    return ExecResult::Ok;
}

ExecResult CallCallback(IObject* cb, const Value* args, int count, ResultToken& result) {
    Value copies[8];
    Value* ptrs[8];
    for (int i = 0; i < count && i < 8; ++i) {
        copies[i] = args[i];
        ptrs[i] = &copies[i];
    }
    return CallFunction(result, cb, ptrs, count);
}

}  // namespace tdw
