#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

Object* ClassPrototype(Object* classObject) {
    if (!classObject) return nullptr;
    PropEntry* e = classObject->FindOwn(u"Prototype");
    if (!e || e->prop || !e->value.IsObject()) return nullptr;
    return AsObject(e->value.object());
}

namespace {
// Calls a method found on `obj` as obj.method(args...). NotHandled is returned as is.
ExecResult CallFound(IObject* method, Value& self, Value** args, int count) {
    Value fn = Value::FromObject(method);
    ArgList list(count + 1);
    list.Push(&self);
    for (int i = 0; i < count; ++i) list.Push(args[i]);
    ResultToken r;
    return method->Invoke(r, kInvokeCall, nullptr, fn, list.data(), list.size());
}
}  // namespace

ExecResult InitializeObject(Object* obj, Value** args, int count, StringView ctorName) {
    Value self = Value::FromObject(obj);
    if (IObject* init = obj->FindMethod(u"__Init")) {
        ExecResult r = CallFound(init, self, nullptr, 0);
        if (r == NotHandled) return ThrowMemberError(self, kInvokeCall, u"__Init");
        if (IsAbort(r)) return r;
    }
    ExecResult r = NotHandled;
    if (IObject* ctor = obj->FindMethod(u"__New")) r = CallFound(ctor, self, args, count);
    if (r == NotHandled && count > 0) {
        if (IObject* ctor = obj->FindMethod(u"__新建")) r = CallFound(ctor, self, args, count);
        if (r == NotHandled) return ThrowError(ErrorClass::Error, u"Too many parameters passed to function.", ctorName);
    }
    if (IsAbort(r)) return r;
    return ExecResult::Ok;
}

ExecResult ConstructInstance(ResultToken& result, Object* instance, Value** params, int count) {
    Value held = Value::AdoptObject(instance);
    Object* classObject = count > 0 ? AsObject(ObjectOf(*params[0])) : nullptr;
    Object* proto = ClassPrototype(classObject);
    if (!proto) return ThrowParamInvalid(1, count > 0 ? *params[0] : Value());
    TDW_TRY(instance->SetBase(proto));
    String ctorName;
    if (Func* f = AsFunc(result.function)) ctorName = f->name;
    TDW_TRY(InitializeObject(instance, params + 1, count - 1, ctorName));
    result.value = std::move(held);
    return ExecResult::Ok;
}

Object* CreateClass(StringView name, Object* parentClass, Object** prototype) {
    if (!parentClass) parentClass = ClassOf(BuiltInClass::Object);
    Object* parentProto = ClassPrototype(parentClass);
    auto* proto = new Object(parentProto ? parentProto : ObjectPrototype());
    proto->AddFlags(kObjIsPrototype);
    proto->SetOwnValue(u"__Class", Value(name));
    auto* cls = new Object(parentClass);
    cls->SetOwnValue(u"Prototype", Value::AdoptObject(proto));
    if (prototype) *prototype = proto;
    return cls;
}

void DefineClassConstructor(Object* classObject, StringView englishName, BuiltInRoutine ctor, int minParams,
                            int maxParams) {
    auto* f = new BuiltInFunc(String(englishName) + u".Call", ctor, minParams, maxParams, -1);
    classObject->DefineMethod(u"Call", f);
    classObject->DefineMethod(u"新建", f);
    classObject->DefineMethod(u"调用", f);
    f->Release();
}

}  // namespace tdw
