#include "objects/func.h"
#include <new>
#include <stdexcept>
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/value_util.h"

namespace tdw {

Func::Func(StringView fnName, Object* base) : Object(base ? base : ProtoOf(BuiltInClass::Func)), name(fnName) {}

ExecResult Func::Invoke(ResultToken& result, int flags, const char16_t* memberName, Value& thisValue,
                        Value** params, int count) {
    if ((flags & kInvokeTypeMask) == kInvokeCall && !memberName && props_.Empty())
        return Call(result, params, count);
    return Object::Invoke(result, flags, memberName, thisValue, params, count);
}

ExecResult Func::CheckArgCount(int count) {
    if (count > maxParams && !isVariadic)
        return ThrowError(ErrorClass::Error, u"Too many parameters passed to function.", name);
    if (count < minParams) return ThrowError(ErrorClass::Error, u"Too few parameters passed to function.", name);
    return ExecResult::Ok;
}

Func* AsFunc(IObject* obj) {
    Object* proto = ProtoOf(BuiltInClass::Func);
    return obj && obj->IsOfType(proto) ? static_cast<Func*>(obj) : nullptr;
}

namespace {
bool IsVarRefObject(IObject* obj) { return obj && obj->GetBase() == ProtoOf(BuiltInClass::VarRef); }
}  // namespace

bool NativeFunc::ArgIsByRef(int index) {
    for (int i = 0; i < 7 && byRef[i]; ++i)
        if (byRef[i] == index + 1) return true;
    return false;
}

ExecResult NativeFunc::CheckArgs(Value** params, int count) {
    TDW_TRY(CheckArgCount(count));
    for (int i = 0; i < 7 && byRef[i]; ++i) {
        int pos = byRef[i];
        if (pos > count) continue;
        const Value& arg = *params[pos - 1];
        if (arg.IsOmitted() || arg.IsVariable()) continue;
        if (arg.IsObject() && IsVarRefObject(arg.object())) continue;
        return ThrowParamRequires(pos, u"variable reference", arg);
    }
    return ExecResult::Ok;
}

BuiltInFunc::BuiltInFunc(StringView fnName, BuiltInRoutine r, int minP, int maxP, int rowId, const uint8_t* outputs)
    : NativeFunc(fnName), routine(r), id(rowId) {
    minParams = minP;
    maxParams = maxP;
    isVariadic = maxP == kAnyParamCount;
    if (outputs)
        for (int i = 0; i < 7 && outputs[i]; ++i) byRef[i] = outputs[i];
}

BuiltInFunc* NewBuiltInFunc(const BuiltInRow& row) {
    return new BuiltInFunc(row.name, row.routine, row.minParams, row.maxParams, row.id, row.outputs);
}

ExecResult BuiltInFunc::Call(ResultToken& result, Value** params, int count) {
    ExecResult check = CheckArgs(params, count);
    if (check != ExecResult::Ok) return result.result = check;
    if (!routine) return result.result = ThrowError(ErrorClass::Error, u"This function is not available.", name);
    result.function = this;
    result.result = ExecResult::Ok;
    try {
        routine(result, params, count, id);
    } catch (const std::bad_alloc&) {
        result.result = ThrowOutOfMemory();
    } catch (const std::length_error&) {
        result.result = ThrowOutOfMemory();
    }
    return result.result;
}

BuiltInMethod::BuiltInMethod(StringView fnName, NativeMember f, Object* proto, int mId, int mKind)
    : NativeFunc(fnName), fn(f), prototype(proto), memberId(uint8_t(mId)), memberKind(uint8_t(mKind)) {}

ExecResult BuiltInMethod::Call(ResultToken& result, Value** params, int count) {
    ExecResult check = CheckArgs(params, count);
    if (check != ExecResult::Ok) return result.result = check;
    IObject* self = ObjectOf(*params[0]);
    if (self && self->IsOfType(prototype)) {
        Value hold = Value::FromObject(self);  // the member may overwrite the variable holding it
        result.function = this;
        result.result = ExecResult::Ok;
        ExecResult r;
        try {
            r = fn(self, result, memberId, memberKind, params + 1, count - 1);
        } catch (const std::bad_alloc&) {
            r = ThrowOutOfMemory();
        } catch (const std::length_error&) {
            r = ThrowOutOfMemory();
        }
        return result.result = r;
    }
    {
        String expected = u"?";
        if (PropEntry* e = prototype->FindOwn(u"__Class"); e && !e->prop && e->value.IsString())
            expected = String(e->value.text());
        return result.result = ThrowTypeError(expected, *params[0]);
    }
}

}  // namespace tdw
