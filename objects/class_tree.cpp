// The bootstrap of the built-in class tree: prototypes, class objects, member tables and
// constructors, created once in tree order (children after their parent).
#include "exec/errors.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/error_objects.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/map.h"
#include "objects/object_functions.h"
#include "objects/value_util.h"

namespace tdw {


// Completes the classes of portable subsystems (Buffer, File, RegExMatchInfo) during the
// bootstrap (objects/native_class_wiring.cpp).
void WirePortableNativeClasses();

namespace detail {
Object* g_protos[int(BuiltInClass::Count)] = {};
Object* g_classes[int(BuiltInClass::Count)] = {};
}  // namespace detail

namespace {
using C = BuiltInClass;

void ConstructObject(ResultToken& result, Value** params, int count, int) {
    ExecResult r = ConstructInstance(result, new Object(ObjectPrototype()), params, count);
    if (r != ExecResult::Ok) result.result = r;
}
void ConstructArray(ResultToken& result, Value** params, int count, int) {
    ExecResult r = ConstructInstance(result, new Array(), params, count);
    if (r != ExecResult::Ok) result.result = r;
}
void ConstructMap(ResultToken& result, Value** params, int count, int) {
    ExecResult r = ConstructInstance(result, new Map(), params, count);
    if (r != ExecResult::Ok) result.result = r;
}

// String(value): the value's text; an object answers through its ToString method.
void ConvertToString(ResultToken& result, Value** params, int, int) {
    Value v = Resolve(*params[1]);
    if (!v.IsObject()) return result.SetText(ValueText(v));
    ExecResult r = InvokeValue(result, v, kInvokeCall, u"ToString", nullptr, 0);
    if (r == NotHandled) r = ThrowTypeError(u"String", v);
    if (r != ExecResult::Ok) result.result = r;
}

// Number(value), Integer(value), Float(value) (ids 0, 1, 2).
void ConvertToNumber(ResultToken& result, Value** params, int, int id) {
    Value n;
    if (!ValueToNumber(*params[1], n)) {
        result.result = ThrowTypeError(u"Number", *params[1]);
        return;
    }
    if (id == 1) result.SetInt(ValueToInteger(n));
    else if (id == 2) result.SetFloat(ValueToFloat(n));
    else result.value = n;
}
void ConvertToInteger(ResultToken& r, Value** p, int c, int) { ConvertToNumber(r, p, c, 1); }
void ConvertToFloat(ResultToken& r, Value** p, int c, int) { ConvertToNumber(r, p, c, 2); }
void ConvertToNumberKind(ResultToken& r, Value** p, int c, int) { ConvertToNumber(r, p, c, 0); }

struct ClassRecord {
    C id;
    C parent;
    const char16_t* english;
    const char16_t* chinese;  // null: English name only
    BuiltInRoutine ctor;
    int minParams, maxParams;  // constructor counts including the class object
    void (*members)(Object* prototype);
};

constexpr int kAny = kAnyParamCount;

// Tree order: every class follows its parent.
const ClassRecord kClassTree[] = {
    {C::Any, C::Count, u"Any", nullptr, nullptr, 0, 0, nullptr},
    {C::Object, C::Any, u"Object", u"对象", ConstructObject, 1, kAny, nullptr},
    {C::Array, C::Object, u"Array", u"数组", ConstructArray, 1, kAny, DefineArrayMembers},
    {C::Buffer, C::Object, u"Buffer", u"缓冲区", nullptr, 0, 0, nullptr},
    {C::ClipboardAll, C::Buffer, u"ClipboardAll", u"获取剪贴板", nullptr, 0, 0, nullptr},
    {C::Class, C::Object, u"Class", u"类", nullptr, 0, 0, nullptr},
    {C::Error, C::Object, u"Error", u"错误", nullptr, 0, 0, nullptr},
    {C::IndexError, C::Error, u"IndexError", u"索引错误", nullptr, 0, 0, nullptr},
    {C::KeyError, C::IndexError, u"KeyError", u"键错误", nullptr, 0, 0, nullptr},
    {C::MemberError, C::Error, u"MemberError", u"数值错误", nullptr, 0, 0, nullptr},
    {C::PropertyError, C::MemberError, u"PropertyError", u"属性错误", nullptr, 0, 0, nullptr},
    {C::MethodError, C::MemberError, u"MethodError", u"方法错误", nullptr, 0, 0, nullptr},
    {C::MemoryError, C::Error, u"MemoryError", u"内存错误", nullptr, 0, 0, nullptr},
    {C::OSError, C::Error, u"OSError", u"系统错误", nullptr, 0, 0, nullptr},
    {C::TargetError, C::Error, u"TargetError", u"选项错误", nullptr, 0, 0, nullptr},
    {C::TimeoutError, C::Error, u"TimeoutError", u"超时错误", nullptr, 0, 0, nullptr},
    {C::TypeError, C::Error, u"TypeError", u"类型错误", nullptr, 0, 0, nullptr},
    {C::ValueError, C::Error, u"ValueError", u"值错误", nullptr, 0, 0, nullptr},
    {C::ZeroDivisionError, C::Error, u"ZeroDivisionError", u"除〇错误", nullptr, 0, 0, nullptr},
    {C::Func, C::Object, u"Func", u"函数", nullptr, 0, 0, nullptr},
    {C::BoundFunc, C::Func, u"BoundFunc", u"绑定函数", nullptr, 0, 0, nullptr},
    {C::Closure, C::Func, u"Closure", u"闭包", nullptr, 0, 0, nullptr},
    {C::Enumerator, C::Func, u"Enumerator", u"枚举器", nullptr, 0, 0, nullptr},
    {C::Gui, C::Object, u"Gui", u"界面", nullptr, 0, 0, nullptr},
    {C::InputHook, C::Object, u"InputHook", u"输入钩", nullptr, 0, 0, nullptr},
    {C::Map, C::Object, u"Map", u"映射", ConstructMap, 1, kAny, DefineMapMembers},
    {C::Menu, C::Object, u"Menu", u"菜单", nullptr, 0, 0, nullptr},
    {C::MenuBar, C::Menu, u"MenuBar", u"菜单栏", nullptr, 0, 0, nullptr},
    {C::RegExMatchInfo, C::Object, u"RegExMatchInfo", u"正则匹配信息", nullptr, 0, 0, nullptr},
    {C::ComValue, C::Any, u"ComValue", u"组件值", nullptr, 0, 0, nullptr},
    {C::ComObjArray, C::ComValue, u"ComObjArray", u"组件对象数组", nullptr, 0, 0, nullptr},
    {C::ComObject, C::ComValue, u"ComObject", u"组件对象", nullptr, 0, 0, nullptr},
    {C::ComValueRef, C::ComValue, u"ComValueRef", u"组件值地址", nullptr, 0, 0, nullptr},
    {C::Primitive, C::Any, u"Primitive", u"原始", nullptr, 0, 0, nullptr},
    {C::Number, C::Primitive, u"Number", u"数值", ConvertToNumberKind, 2, 2, nullptr},
    {C::Float, C::Number, u"Float", u"浮点数", ConvertToFloat, 2, 2, nullptr},
    {C::Integer, C::Number, u"Integer", u"整数", ConvertToInteger, 2, 2, nullptr},
    {C::String, C::Primitive, u"String", u"字符串", ConvertToString, 2, 2, nullptr},
    {C::VarRef, C::Any, u"VarRef", u"变量地址", nullptr, 0, 0, nullptr},
    {C::File, C::Object, u"File", nullptr, nullptr, 0, 0, nullptr},
};
static_assert(sizeof(kClassTree) / sizeof(kClassTree[0]) == size_t(C::Count), "one record per class");

const ClassRecord& RecordOf(C c) {
    for (const ClassRecord& r : kClassTree)
        if (r.id == c) return r;
    return kClassTree[0];
}

enum class InitState { NotStarted, Running, Done };
InitState g_state = InitState::NotStarted;

Object* NewPrototype(Object* base, StringView name) {
    auto* p = new Object(base);
    p->AddFlags(kObjIsPrototype);
    p->SetOwnValue(u"__Class", Value(name));
    return p;
}

Object* NewClassObject(Object* base, Object* prototype) {
    auto* c = new Object(base);
    c->SetOwnValue(u"Prototype", Value::FromObject(prototype));
    return c;
}

void ExtendClass(C c, MemberInstaller members, BuiltInRoutine ctor, int minParams, int maxParams) {
    if (members) members(detail::g_protos[int(c)]);
    if (ctor) DefineClassConstructor(detail::g_classes[int(c)], RecordOf(c).english, ctor, minParams, maxParams);
}

void Bootstrap() {
    auto& protos = detail::g_protos;
    auto& classes = detail::g_classes;
    // The three prototypes everything else needs: function objects are made from the start.
    protos[int(C::Any)] = NewPrototype(nullptr, u"Any");
    protos[int(C::Object)] = NewPrototype(protos[int(C::Any)], u"Object");
    protos[int(C::Func)] = NewPrototype(protos[int(C::Object)], u"Func");
    DefineAnyMembers(protos[int(C::Any)]);
    DefineObjectMembers(protos[int(C::Object)]);
    DefineFuncMembers(protos[int(C::Func)]);
    protos[int(C::Class)] = NewPrototype(protos[int(C::Object)], u"Class");
    classes[int(C::Any)] = NewClassObject(protos[int(C::Class)], protos[int(C::Any)]);

    for (const ClassRecord& rec : kClassTree) {
        if (rec.id == C::Any) continue;
        Object*& proto = protos[int(rec.id)];
        if (!proto) {
            proto = NewPrototype(protos[int(rec.parent)], rec.english);
            if (rec.members) rec.members(proto);
        }
        Object* cls = NewClassObject(classes[int(rec.parent)], proto);
        classes[int(rec.id)] = cls;
        if (rec.ctor) DefineClassConstructor(cls, rec.english, rec.ctor, rec.minParams, rec.maxParams);
    }
    DefineErrorMembers(protos[int(C::Error)], protos[int(C::OSError)]);
    WirePortableNativeClasses();
    // The fast paths of Array and Map rely on their prototypes being as built here.
    for (Object* p : protos) p->RemoveFlags(kObjTouched);
}
}  // namespace

void InitObjectModel() {
    if (g_state != InitState::NotStarted) return;
    g_state = InitState::Running;
    Bootstrap();
    g_state = InitState::Done;
}

void ExtendBuiltInClass(BuiltInClass c, MemberInstaller members, BuiltInRoutine ctor, int minParams, int maxParams) {
    InitObjectModel();
    ExtendClass(c, members, ctor, minParams, maxParams);
    detail::g_protos[int(c)]->RemoveFlags(kObjTouched);
}

Object* ProtoOf(BuiltInClass c) {
    if (g_state == InitState::NotStarted) InitObjectModel();
    return detail::g_protos[int(c)];
}

Object* ClassOf(BuiltInClass c) {
    if (g_state == InitState::NotStarted) InitObjectModel();
    return detail::g_classes[int(c)];
}

StringView ClassEnglishName(BuiltInClass c) { return RecordOf(c).english; }
StringView ClassChineseName(BuiltInClass c) {
    const char16_t* zh = RecordOf(c).chinese;
    return zh ? StringView(zh) : StringView();
}

void ForEachBuiltInClass(const std::function<void(StringView name, Object* classObject)>& fn) {
    InitObjectModel();
    for (const ClassRecord& rec : kClassTree) {
        Object* cls = detail::g_classes[int(rec.id)];
        fn(rec.english, cls);
        if (rec.chinese) fn(rec.chinese, cls);
    }
}

Object* FindBuiltInClass(StringView name) {
    InitObjectModel();
    for (const ClassRecord& rec : kClassTree) {
        if (NamesEqual(name, rec.english) || (rec.chinese && name == rec.chinese))
            return detail::g_classes[int(rec.id)];
    }
    return nullptr;
}

}  // namespace tdw
