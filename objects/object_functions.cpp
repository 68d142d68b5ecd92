/*
 * Implements the built-in functions that inspect and change objects from script. Each takes its
 * operands from `params`, reports errors through `result.result`, and uses `id` to choose a
 * variant where several functions share a routine. Member queries first reduce the operand to a
 * root Object, so plain values are searched through their prototype. The address functions convert
 * between objects and integers, where the variants differ in who owns a reference.
 */
#include "objects/object_functions.h"
#include "exec/errors.h"
#include "objects/bound_func.h"
#include "objects/builtin_classes.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
void Fail(ResultToken& result, ExecResult r) { result.result = r; }

// Walks with GetBase rather than Object::Base, so it works for an IObject that is not an Object.
bool IsComObject(IObject* o) {
    Object* comValue = ProtoOf(BuiltInClass::ComValue);
    for (IObject* b = o->GetBase(); b; b = b->GetBase())
        if (b == comValue) return true;
    return false;
}

// The object whose chain HasProp, HasMethod and GetMethod search.
ExecResult MemberRoot(const Value& v, Object*& root) {
    // Success with a null root means there is no chain to search, which callers treat as "not
    // found". A COM object raises an error instead, and any other IObject that is not an Object is
    // searched from its base.
    Value r = Resolve(v);
    root = nullptr;
    if (r.IsObject()) {
        IObject* o = r.object();
        if (Object* obj = AsObject(o)) {
            root = obj;
            return ExecResult::Ok;
        }
        if (IsComObject(o)) return ThrowParamInvalid(1, v);
        root = AsObject(o->GetBase());
        return ExecResult::Ok;
    }
    root = PrototypeForValue(r);
    return ExecResult::Ok;
}

// Whether a callable accepts `n` arguments, by its MinParams/MaxParams/IsVariadic.
ExecResult AcceptsArgs(IObject* fn, int64_t n, bool& ok) {
    // `n` includes "this" where the caller passes it. A Func is read directly, while other
    // callables are asked through their properties, which can run script and fail.
    ok = true;
    if (Func* f = AsFunc(fn)) {
        ok = n >= f->minParams && (n <= f->maxParams || f->isVariadic);
        return ExecResult::Ok;
    }
    Value target = Value::FromObject(fn);
    ResultToken minR, maxR, varR;
    ExecResult r = InvokeValue(minR, target, kInvokeGet, u"MinParams", nullptr, 0);
    if (IsAbort(r)) return r;
    // A callable without MinParams has no lower limit.
    if (r != NotHandled && n < ValueToInteger(minR.value)) ok = false;
    r = InvokeValue(maxR, target, kInvokeGet, u"MaxParams", nullptr, 0);
    if (IsAbort(r)) return r;
    // Going over MaxParams matters only if IsVariadic is missing or false, so that property is
    // read only when needed.
    if (r != NotHandled && n > ValueToInteger(maxR.value)) {
        r = InvokeValue(varR, target, kInvokeGet, u"IsVariadic", nullptr, 0);
        if (IsAbort(r)) return r;
        if (r == NotHandled || !ValueTruth(varR.value)) ok = false;
    }
    return ExecResult::Ok;
}

ExecResult RequireObject(const Value& v, Object*& obj) {
    obj = AsObject(ObjectOf(v));
    if (!obj) return ThrowTypeError(u"Object", v);
    return ExecResult::Ok;
}

// An argument left out in the middle of a call counts the same as one missing at the end.
bool Given(Value** params, int count, int i) { return count > i && !params[i]->IsOmitted(); }
}  // namespace

void BuiltIn_IsObject(ResultToken& result, Value** params, int, int) {
    result.SetInt(ObjectOf(*params[0]) ? 1 : 0);
}

void BuiltIn_ObjBase(ResultToken& result, Value** params, int, int id) {
    // Variant 0 reads the base. A plain value answers with its prototype, and a value without one
    // gives an empty result.
    if (id == 0) {
        Value v = Resolve(*params[0]);
        if (v.IsObject()) {
            IObject* base = v.object()->GetBase();
            if (base) result.value = Value::FromObject(base);
            else result.SetEmpty();
        } else if (Object* proto = PrototypeForValue(v)) {
            result.value = Value::FromObject(proto);
        } else {
            result.SetEmpty();
        }
        return;
    }
    // Each step runs only if the previous one succeeded, so `base` is not read before it is set.
    Object *obj, *base;
    ExecResult r = RequireObject(*params[0], obj);
    if (r == ExecResult::Ok) r = RequireObject(*params[1], base);
    if (r == ExecResult::Ok) r = obj->SetBase(base);
    if (r != ExecResult::Ok) Fail(result, r);
}

void BuiltIn_HasBase(ResultToken& result, Value** params, int, int) {
    IObject* base = ObjectOf(*params[1]);
    if (!base) return Fail(result, ThrowTypeError(u"object", *params[1]));
    Value v = Resolve(*params[0]);
    // An object is not its own base, so its walk starts one step up. For a plain value the
    // prototype itself already counts.
    IObject* start = v.IsObject() ? v.object()->GetBase() : PrototypeForValue(v);
    for (IObject* b = start; b; b = b->GetBase())
        if (b == base) return result.SetInt(1);
    result.SetInt(0);
}

void BuiltIn_HasProp(ResultToken& result, Value** params, int, int) {
    Object* root;
    ExecResult r = MemberRoot(*params[0], root);
    if (r != ExecResult::Ok) return Fail(result, r);
    result.SetInt(root && root->HasPropOnChain(ValueText(*params[1])) ? 1 : 0);
}

// With a name the method is looked up on the chain. Without one the value itself is taken as the
// callable, and "Call" serves only for the error message.
void BuiltIn_GetMethod(ResultToken& result, Value** params, int count, int id) {
    const bool hasMethodVariant = id == 1;
    const bool named = Given(params, count, 1);
    String name = named ? ValueText(*params[1]) : String(u"Call");
    IObject* method = nullptr;
    if (named) {
        Object* root;
        ExecResult r = MemberRoot(*params[0], root);
        if (r != ExecResult::Ok) return Fail(result, r);
        if (root) method = root->FindMethod(name);
    } else {
        method = ObjectOf(*params[0]);
    }
    bool ok = method != nullptr;
    if (ok && Given(params, count, 2)) {
        // Keeps the method referenced while AcceptsArgs reads its properties, which may run
        // script.
        Value held = Value::FromObject(method);
        // A named method also receives "this", so asking for 2 parameters checks for 3.
        int64_t n = ValueToInteger(*params[2]) + (named ? 1 : 0);
        ExecResult r = AcceptsArgs(method, n, ok);
        if (r != ExecResult::Ok) return Fail(result, r);
    }
    // HasMethod turns a missing or unsuitable method into 0, while GetMethod raises an error
    // below.
    if (hasMethodVariant) return result.SetInt(ok ? 1 : 0);
    if (!ok) {
        Value target = Resolve(*params[0]);
        return Fail(result, ThrowMemberError(target, kInvokeCall, name.c_str()));
    }
    result.value = Value::FromObject(method);
}

void BuiltIn_ObjOwnProps(ResultToken& result, Value** params, int count, int id) {
    Object* obj;
    ExecResult r = RequireObject(*params[0], obj);
    if (r != ExecResult::Ok) return Fail(result, r);
    switch (id) {
        case 0: result.SetInt(obj->HasOwn(ValueText(*params[1])) ? 1 : 0); return;
        case 1: result.SetInt(int64_t(obj->Props().Count())); return;
        case 2: result.SetInt(int64_t(obj->Props().Capacity())); return;
        case 3: {
            Value n;
            if (!ValueToNumber(*params[1], n)) return Fail(result, ThrowParamRequires(2, u"Number", *params[1]));
            int64_t want = ValueToInteger(n);
            // A negative request is treated as 0. The capacity is read back afterwards because the
            // list may settle on a different size.
            obj->Props().SetCapacity(want < 0 ? 0 : size_t(want));
            result.SetInt(int64_t(obj->Props().Capacity()));
            return;
        }
        case 4: {
            // Without an explicit count the enumerator is made for two variables.
            int vars = Given(params, count, 1) ? int(ValueToInteger(*params[1])) : 2;
            result.AdoptObject(NewOwnPropsEnumerator(obj, vars));
            return;
        }
    }
}

void BuiltIn_ObjPtr(ResultToken& result, Value** params, int, int id) {
    // Variants 0 and 1 turn an object into its address, and only 1 adds a reference, which the
    // script must later give back.
    if (id <= 1) {
        IObject* obj = ObjectOf(*params[0]);
        if (!obj) return Fail(result, ThrowTypeError(u"Object", *params[0]));
        if (id == 1) obj->AddRef();
        result.SetInt(int64_t(reinterpret_cast<uintptr_t>(obj)));
        return;
    }
    int64_t address = ValueToInteger(*params[0]);
    // Zero, negative numbers and addresses up to 65535 are refused; 65536 is the first accepted.
    if (address <= 0xFFFF) return Fail(result, ThrowParamInvalid(1, *params[0]));
    auto* obj = reinterpret_cast<IObject*>(uintptr_t(address));
    // The result takes over one reference. Variant 2 uses up one the script already owns, such as
    // that from ObjPtrAddRef, while variant 3 adds its own.
    if (id == 3) obj->AddRef();
    result.AdoptObject(obj);
}

void BuiltIn_ObjAddRef(ResultToken& result, Value** params, int, int id) {
    int64_t address = ValueToInteger(*params[0]);
    if (address < 0x10000) return Fail(result, ThrowParamInvalid(1, *params[0]));
    auto* obj = reinterpret_cast<IObject*>(uintptr_t(address));
    // Gives the count after the change, which is 0 when the release destroyed the object.
    result.SetInt(int64_t(id == 0 ? obj->AddRef() : obj->Release()));
}

void BuiltIn_ObjBindMethod(ResultToken& result, Value** params, int count, int) {
    IObject* target = ObjectOf(*params[0]);
    if (!target) return Fail(result, ThrowParamInvalid(1, *params[0]));
    String method;
    bool named = Given(params, count, 1);
    if (named) method = ValueText(*params[1]);
    // With only a target, count is 1 and this gives 0 rather than -1.
    int rest = count > 2 ? count - 2 : 0;
    result.AdoptObject(NewBoundFunc(target, named ? method.c_str() : nullptr, params + 2, rest));
}

ExecResult NewObjectFromPairs(ResultToken& result, Value** params, int count) {
    if (count % 2) return ThrowError(ErrorClass::Error, u"Invalid number of parameters.");
    // The holder owns the new object, so every early return below frees it, and `result` receives
    // it only on success.
    Value holder = Value::AdoptObject(new Object(ObjectPrototype()));
    auto* obj = static_cast<Object*>(holder.object());
    // Two operands make one property, so 10 operands reserve room for 5.
    if (count > 8) obj->Props().SetCapacity(size_t(count) / 2);
    for (int i = 0; i < count; i += 2) {
        Value key = Resolve(*params[i]);
        Value value = Resolve(*params[i + 1]);
        if (key.IsOmitted() || value.IsOmitted()) continue;
        String name = ValueText(key);
        // Pairs are handled in order, and "base" takes effect at its place in the list. It must be
        // an Object that SetBase accepts.
        if (NamesEqual(name, u"base")) {
            Object* base = AsObject(value.IsObject() ? value.object() : nullptr);
            if (!base) return ThrowTypeError(u"Object", value);
            TDW_TRY(obj->SetBase(base));
            continue;
        }
        // When a key is repeated, the later value replaces the earlier one.
        obj->SetOwnValue(name, value);
    }
    result.value = std::move(holder);
    return ExecResult::Ok;
}

void BuiltIn_ObjectLiteral(ResultToken& result, Value** params, int count, int) {
    ExecResult r = NewObjectFromPairs(result, params, count);
    if (r != ExecResult::Ok) result.result = r;
}

}  // namespace tdw
