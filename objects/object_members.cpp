// The members of Object.Prototype and Any.Prototype.
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object_functions.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
enum ObjectMember { kClone, kDefineProp, kDeleteProp, kGetOwnPropDesc, kHasOwnProp, kOwnProps };

// A property name argument: a non-empty string (numbers count as their text).
bool NameArgument(const Value& v, String& name) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    if (r.IsObject() || r.IsOmitted()) return false;
    name = ValueText(r);
    return !name.empty();
}

ExecResult ProduceOwnProp(Object* target, int64_t& index, Value* first, Value* second, int count) {
    for (;; ++index) {
        if (index < 0 || size_t(index) >= target->Props().Count()) return ExecResult::CondFalse;
        const PropEntry& e = target->Props().At(size_t(index));
        Value name(e.name);
        if (count < 2) {
            TDW_TRY(AssignToReference(first, name));
            return ExecResult::CondTrue;
        }
        if (!e.prop) {
            Value v = e.value.IsOmitted() ? Value() : e.value;
            TDW_TRY(AssignToReference(first, name));
            TDW_TRY(AssignToReference(second, v));
            return ExecResult::CondTrue;
        }
        const PropertyRecord& r = *e.prop;
        if (r.paramCount > 0 || !r.get || target->IsPrototype()) continue;
        Value self = Value::FromObject(target);
        Value* args[1] = {&self};
        ResultToken got;
        TDW_TRY(CallFunction(got, Value::FromObject(r.get), args, 1));
        TDW_TRY(AssignToReference(first, name));
        TDW_TRY(AssignToReference(second, got.value));
        return ExecResult::CondTrue;
    }
}

// The nearest NativeRoot prototype on the chain must be Object.Prototype.
bool IsPlainObject(Object* o) {
    for (Object* b = o->Base(); b; b = b->Base())
        if (b->Flags() & kObjNativeRoot) return b == ObjectPrototype();
    return false;
}

// Reads MaxParams (and IsVariadic) of an accessor; `known` is false when it has none.
ExecResult AccessorMaxParams(IObject* fn, int64_t& max, bool& known) {
    known = false;
    Value target = Value::FromObject(fn);
    ResultToken r;
    ExecResult res = InvokeValue(r, target, kInvokeGet, u"MaxParams", nullptr, 0);
    if (res == NotHandled) return ExecResult::Ok;
    if (IsAbort(res)) return res;
    max = ValueToInteger(r.value);
    known = true;
    ResultToken v;
    res = InvokeValue(v, target, kInvokeGet, u"IsVariadic", nullptr, 0);
    if (IsAbort(res)) return res;
    if (res != NotHandled && ValueTruth(v.value)) max = 0x7FFFFFFF;
    return ExecResult::Ok;
}

ExecResult DefineProp(Object* o, ResultToken& result, Value** params) {
    String name;
    if (!NameArgument(*params[0], name)) return ThrowParamInvalid(1, *params[0]);
    Object* desc = AsObject(ObjectOf(*params[1]));
    if (!desc) return ThrowParamInvalid(2, *params[1]);
    IObject* fns[3] = {};
    const char16_t* fnNames[3] = {u"Get", u"Set", u"Call"};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        PropEntry* e = desc->FindOwn(fnNames[i]);
        if (!e) continue;
        if (e->prop || !e->value.IsObject()) return ThrowParamInvalid(2, *params[1]);
        fns[i] = e->value.object();
        any = true;
    }
    PropEntry* valueEntry = desc->FindOwn(u"Value");
    if (any == (valueEntry != nullptr)) return ThrowParamInvalid(2, *params[1]);
    if (valueEntry) {
        o->SetOwnValue(name, valueEntry->prop ? Value() : valueEntry->value);
    } else {
        PropertyRecord& rec = o->DefineOwnProperty(name);
        if (fns[0]) PropertyRecord::Assign(rec.get, fns[0]);
        if (fns[1]) PropertyRecord::Assign(rec.set, fns[1]);
        if (fns[2]) PropertyRecord::Assign(rec.call, fns[2]);
        rec.paramCount = -1;
        // Hold the accessors while their counts are read: reading may run script code.
        Value getter = rec.get ? Value::FromObject(rec.get) : Value();
        Value setter = rec.set ? Value::FromObject(rec.set) : Value();
        int64_t paramCount = -1, max = 0;
        bool known = false;
        if (getter.IsObject()) {
            TDW_TRY(AccessorMaxParams(getter.object(), max, known));
            if (known) paramCount = max - 1;
        }
        if (setter.IsObject()) {
            TDW_TRY(AccessorMaxParams(setter.object(), max, known));
            if (known && max - 2 > paramCount) paramCount = max - 2;
        }
        if (PropEntry* e = o->FindOwn(name); e && e->prop)
            e->prop->paramCount = int(paramCount > 0x7FFFFFFF ? 0x7FFFFFFF : paramCount);
    }
    result.value = Value::FromObject(o);
    return ExecResult::Ok;
}

ExecResult GetOwnPropDesc(Object* o, ResultToken& result, Value** params) {
    String name;
    if (!NameArgument(*params[0], name)) return ThrowParamInvalid(1, *params[0]);
    PropEntry* e = o->FindOwn(name);
    if (!e) {
        Value self = Value::FromObject(o);
        return ThrowMemberError(self, kInvokeGet, name.c_str());
    }
    Value desc = Value::AdoptObject(new Object(ObjectPrototype()));
    auto* d = static_cast<Object*>(desc.object());
    if (e->prop) {
        if (e->prop->get) d->SetOwnValue(u"Get", Value::FromObject(e->prop->get));
        if (e->prop->set) d->SetOwnValue(u"Set", Value::FromObject(e->prop->set));
        if (e->prop->call) d->SetOwnValue(u"Call", Value::FromObject(e->prop->call));
    } else {
        d->SetOwnValue(u"Value", e->value.IsOmitted() ? Value() : e->value);
    }
    result.value = std::move(desc);
    return ExecResult::Ok;
}

ExecResult ObjectMemberFn(IObject* self, ResultToken& result, int id, int, Value** params, int count) {
    auto* o = static_cast<Object*>(self);
    switch (id) {
        case kClone: {
            if (!IsPlainObject(o)) return ThrowError(ErrorClass::TypeError, u"Type mismatch.");
            auto* copy = new Object(o->Base());
            copy->CopyOwnPropsFrom(*o);
            result.AdoptObject(copy);
            return ExecResult::Ok;
        }
        case kDefineProp: return DefineProp(o, result, params);
        case kDeleteProp: {
            String name = ValueText(*params[0]);
            Value removed;
            o->RemoveOwn(name, &removed);
            result.value = removed.IsOmitted() ? Value() : std::move(removed);
            return ExecResult::Ok;
        }
        case kGetOwnPropDesc: return GetOwnPropDesc(o, result, params);
        case kHasOwnProp: result.SetInt(o->HasOwn(ValueText(*params[0])) ? 1 : 0); return ExecResult::Ok;
        case kOwnProps: result.AdoptObject(NewOwnPropsEnumerator(o, 2)); return ExecResult::Ok;
    }
    return NotHandled;
}

const MemberRow kObjectMembers[] = {
    {u"Clone", ObjectMemberFn, kClone, kMemberMethod, 0, 0},
    {u"复制", ObjectMemberFn, kClone, kMemberMethod, 0, 0},
    {u"DefineProp", ObjectMemberFn, kDefineProp, kMemberMethod, 2, 2},
    {u"定义属性", ObjectMemberFn, kDefineProp, kMemberMethod, 2, 2},
    {u"DeleteProp", ObjectMemberFn, kDeleteProp, kMemberMethod, 1, 2},
    {u"删除属性", ObjectMemberFn, kDeleteProp, kMemberMethod, 1, 2},
    {u"GetOwnPropDesc", ObjectMemberFn, kGetOwnPropDesc, kMemberMethod, 1, 1},
    {u"获取属性描述", ObjectMemberFn, kGetOwnPropDesc, kMemberMethod, 1, 1},
    {u"HasOwnProp", ObjectMemberFn, kHasOwnProp, kMemberMethod, 1, 1},
    {u"包含属性", ObjectMemberFn, kHasOwnProp, kMemberMethod, 1, 1},
    {u"OwnProps", ObjectMemberFn, kOwnProps, kMemberMethod, 0, 0},
    {u"枚举属性", ObjectMemberFn, kOwnProps, kMemberMethod, 0, 0},
};

void AnyInit(ResultToken&, Value**, int, int) {}

void DefineFunctionAsMethod(Object* proto, const char16_t* name, BuiltInRoutine routine, int minP, int maxP, int id) {
    auto* f = new BuiltInFunc(name, routine, minP, maxP, id);
    proto->DefineMethod(name, f);
    f->Release();
}
}  // namespace

IObject* NewOwnPropsEnumerator(Object* obj, int varCount) {
    return new IndexEnumerator(obj, ProduceOwnProp, varCount < 1 ? 1 : varCount);
}

void DefineObjectMembers(Object* prototype) { DefineMembers(prototype, u"Object", kObjectMembers); }

void DefineAnyMembers(Object* prototype) {
    // Built-in functions serving as methods: the object becomes their first argument.
    DefineFunctionAsMethod(prototype, u"GetMethod", BuiltIn_GetMethod, 1, 3, 0);
    DefineFunctionAsMethod(prototype, u"获取方法", BuiltIn_GetMethod, 1, 3, 0);
    DefineFunctionAsMethod(prototype, u"HasBase", BuiltIn_HasBase, 2, 2, 0);
    DefineFunctionAsMethod(prototype, u"是否基于", BuiltIn_HasBase, 2, 2, 0);
    DefineFunctionAsMethod(prototype, u"HasMethod", BuiltIn_GetMethod, 1, 3, 1);
    DefineFunctionAsMethod(prototype, u"包含方法", BuiltIn_GetMethod, 1, 3, 1);
    DefineFunctionAsMethod(prototype, u"HasProp", BuiltIn_HasProp, 2, 2, 0);
    DefineFunctionAsMethod(prototype, u"包含属性", BuiltIn_HasProp, 2, 2, 0);
    DefineFunctionAsMethod(prototype, u"__Init", AnyInit, 1, 1, 0);
    PropertyRecord& base = prototype->DefineOwnProperty(u"Base");
    base.paramCount = 0;
    auto* getter = new BuiltInFunc(u"ObjGetBase", BuiltIn_ObjBase, 1, 1, 0);
    auto* setter = new BuiltInFunc(u"ObjSetBase", BuiltIn_ObjBase, 2, 2, 1);
    PropertyRecord::Assign(base.get, getter);
    PropertyRecord::Assign(base.set, setter);
    getter->Release();
    setter->Release();
    prototype->AddFlags(kObjNativeRoot);
}

}  // namespace tdw
