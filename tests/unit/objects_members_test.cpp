// Object.Prototype and Any.Prototype members, the object built-in functions and object
// literals.
#include "exec/var.h"
#include "objects/enumerator.h"
#include "objects/map.h"
#include "objects/object_functions.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
Object* O(const Value& v) { return static_cast<Object*>(v.object()); }
void Three(ResultToken& r, Value**, int, int) { r.SetInt(3); }
void Second(ResultToken& r, Value** p, int n, int) { r.value = n > 1 ? *p[1] : Value(); }

Value Literal(std::vector<Value> pairs) {
    std::vector<Value*> p;
    for (auto& v : pairs) p.push_back(&v);
    ResultToken r;
    EXPECT_EQ(NewObjectFromPairs(r, p.data(), int(p.size())), ExecResult::Ok) << ErrorText();
    return r.value;
}

// Runs a built-in routine and returns its value, or the error it raised.
std::string RunRoutine(BuiltInRoutine fn, int id, std::vector<Value> args) {
    std::vector<Value*> p;
    for (auto& v : args) p.push_back(&v);
    ResultToken r;
    ClearError();
    fn(r, p.data(), int(p.size()), id);
    return r.result == ExecResult::Ok ? Show(r.value) : ErrorText();
}

// "k=v," for each pair an OwnProps enumeration yields (with one variable: "k,").
std::string Enumerate(const Value& en, int vars) {
    Var k(u"k"), v(u"v");
    Value refs[2] = {Value::OfVariable(&k), Value::OfVariable(&v)};
    Value* p[2] = {&refs[0], &refs[1]};
    Value e = en;
    std::string s;
    for (bool more = true; more;) {
        EXPECT_EQ(EnumeratorNext(e, p, vars, more), ExecResult::Ok);
        if (more) s += Show(k.value) + (vars == 2 ? "=" + Show(v.value) : "") + ",";
    }
    return s;
}
}  // namespace

class ObjectsMembers : public ObjectsTest {};

TEST_F(ObjectsMembers, OwnPropsYieldNamesOrNameValuePairsSkippingWhatCannotBeRead) {
    Value o = Literal({Str(u"b"), Value(2), Str(u"a"), Value(1)});
    Value getter = Literal({Str(u"Get"), Fn(u"three", Three, 1, 1)});
    Value indexed = Literal({Str(u"Get"), Fn(u"second", Second, 2, 2)});
    Value method = Literal({Str(u"Call"), Fn(u"three", Three, 1, 1)});
    ASSERT_EQ(CallM(o, u"DefineProp", {Str(u"c"), getter}).code, ExecResult::Ok) << ErrorText();
    CallM(o, u"DefineProp", {Str(u"d"), indexed});
    CallM(o, u"DefineProp", {Str(u"e"), method});
    EXPECT_EQ(O(o)->FindOwn(u"c")->prop->paramCount, 0);
    EXPECT_EQ(O(o)->FindOwn(u"d")->prop->paramCount, 1);
    Value en = CallM(o, u"OwnProps").value;
    EXPECT_EQ(Enumerate(en, 1), "a,b,c,d,e,");
    EXPECT_EQ(Enumerate(CallM(o, u"OwnProps").value, 2), "a=1,b=2,c=3,");
    EXPECT_EQ(RunRoutine(BuiltIn_ObjOwnProps, 1, {o}), "5");
    // A prototype yields only its plain values with two variables.
    Value protoEnum = CallM(Value::FromObject(ObjectPrototype()), u"OwnProps").value;
    EXPECT_EQ(Enumerate(protoEnum, 2), "__Class=Object,");
}

TEST_F(ObjectsMembers, DefinePropValidatesNameAndDescriptor) {
    Value o = NewPlain();
    Value fn = Fn(u"three", Three, 1, 1);
    struct Case {
        Value name;
        Value desc;
        std::string error;
    } cases[] = {
        {Str(u""), Literal({Str(u"Value"), Value(1)}), "TypeError: Parameter #1 invalid."},
        {Str(u"p"), Value(5), "TypeError: Parameter #2 invalid."},
        {Str(u"p"), Literal({}), "TypeError: Parameter #2 invalid."},
        {Str(u"p"), Literal({Str(u"Value"), Value(1), Str(u"Get"), fn}), "TypeError: Parameter #2 invalid."},
        {Str(u"p"), Literal({Str(u"Get"), Value(1)}), "TypeError: Parameter #2 invalid."},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CallM(o, u"DefineProp", {c.name, c.desc}).code, ExecResult::Fail);
        EXPECT_EQ(ErrorText(), c.error);
    }
    EXPECT_EQ(O(o)->Props().Count(), 0u);
    Outcome r = CallM(o, u"定义属性", {Str(u"p"), Literal({Str(u"Value"), Value(9)})});
    EXPECT_EQ(r.value.object(), o.object());
    EXPECT_EQ(Show(GetM(o, u"p").value), "9");
    // Adding a setter later keeps the getter.
    CallM(o, u"DefineProp", {Str(u"q"), Literal({Str(u"Get"), fn})});
    CallM(o, u"DefineProp", {Str(u"q"), Literal({Str(u"Set"), Fn(u"second", Second, 2, 2)})});
    PropertyRecord* q = O(o)->FindOwn(u"q")->prop;
    EXPECT_EQ(q->get, fn.object());
    EXPECT_NE(q->set, nullptr);
}

TEST_F(ObjectsMembers, DescriptorsDeletionAndHasOwnProp) {
    Value fn = Fn(u"three", Three, 1, 1);
    Value o = Literal({Str(u"v"), Str(u"val")});
    CallM(o, u"DefineProp", {Str(u"g"), Literal({Str(u"Get"), fn})});
    Value dv = CallM(o, u"GetOwnPropDesc", {Str(u"V")}).value;
    EXPECT_EQ(Show(GetM(dv, u"Value").value), "val");
    Value dg = CallM(o, u"GetOwnPropDesc", {Str(u"g")}).value;
    EXPECT_EQ(GetM(dg, u"Get").value.object(), fn.object());
    EXPECT_EQ(Show(CallM(dg, u"HasOwnProp", {Str(u"Set")}).value), "0");
    EXPECT_EQ(CallM(o, u"GetOwnPropDesc", {Str(u"none")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "PropertyError: This value of type \"Object\" has no property named \"none\".");
    EXPECT_EQ(Show(CallM(o, u"包含属性", {Str(u"v")}).value), "1");
    EXPECT_EQ(Show(CallM(o, u"DeleteProp", {Str(u"v")}).value), "val");
    EXPECT_EQ(Show(CallM(o, u"DeleteProp", {Str(u"v")}).value), "");
    EXPECT_EQ(Show(CallM(o, u"HasOwnProp", {Str(u"v")}).value), "0");
}

TEST_F(ObjectsMembers, CloneCopiesPlainObjectsOnly) {
    Value inner = NewPlain();
    Value o = Literal({Str(u"s"), Str(u"text"), Str(u"obj"), inner});
    Value c = CallM(o, u"Clone").value;
    ASSERT_TRUE(c.IsObject());
    EXPECT_NE(c.object(), o.object());
    EXPECT_EQ(GetM(c, u"obj").value.object(), inner.object());
    EXPECT_EQ(Show(GetM(c, u"s").value), "text");
    Value objectClone = GetM(Value::FromObject(ObjectPrototype()), u"Clone").value;
    EXPECT_EQ(CallM(objectClone, u"Call", {Obj(new Map())}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Type mismatch.");
}

TEST_F(ObjectsMembers, ObjectLiteralsSetBaseAndSkipUnsetPairs) {
    Value base = Literal({Str(u"x"), Value(1)});
    Value o = Literal({Str(u"BASE"), base, Str(u"y"), Value(2), Str(u"z"), Value::Omitted()});
    EXPECT_EQ(O(o)->Base(), base.object());
    EXPECT_EQ(O(o)->Props().Count(), 1u);
    EXPECT_EQ(Show(GetM(o, u"x").value), "1");
    Value odd = Str(u"k");
    Value* p[1] = {&odd};
    ResultToken r;
    EXPECT_EQ(NewObjectFromPairs(r, p, 1), ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Invalid number of parameters.");
}

TEST_F(ObjectsMembers, PropertyAndMethodQueries) {
    Value o = NewPlain();
    Value proto = Value::FromObject(ProtoOf(BuiltInClass::String));
    struct Case {
        BuiltInRoutine fn;
        int id;
        std::vector<Value> args;
        std::string expect;
    } cases[] = {
        {BuiltIn_HasProp, 0, {proto, Str(u"foo")}, "0"},
        {BuiltIn_HasProp, 0, {Str(u"s"), Str(u"foo")}, "0"},
        {BuiltIn_HasProp, 0, {o, Str(u"HasOwnProp")}, "1"},
        {BuiltIn_HasProp, 0, {Value(1), Str(u"HasProp")}, "1"},
        {BuiltIn_GetMethod, 1, {o, Str(u"HasOwnProp")}, "1"},
        {BuiltIn_GetMethod, 1, {o, Str(u"HasOwnProp"), Value(1)}, "1"},
        {BuiltIn_GetMethod, 1, {o, Str(u"HasOwnProp"), Value(2)}, "0"},
        {BuiltIn_GetMethod, 1, {o, Str(u"nope")}, "0"},
        {BuiltIn_GetMethod, 0, {o, Str(u"nope")}, "MethodError: This value of type \"Object\" has no method named \"nope\"."},
        {BuiltIn_GetMethod, 0, {o, Str(u"Clone")}, "<Func>"},
        {BuiltIn_HasBase, 0, {o, Value::FromObject(ObjectPrototype())}, "1"},
        {BuiltIn_HasBase, 0, {o, o}, "0"},
        {BuiltIn_HasBase, 0, {Value(5), Value::FromObject(ProtoOf(BuiltInClass::Number))}, "1"},
        {BuiltIn_HasBase, 0, {Value(5), Str(u"x")}, "TypeError: Expected an object but got a String."},
        {BuiltIn_ObjBase, 0, {Value(2.5)}, "<Prototype>"},
        {BuiltIn_ObjBase, 1, {o, Value::FromObject(ProtoOf(BuiltInClass::Map))}, "ValueError: Invalid base."},
        {BuiltIn_ObjBase, 1, {Value(5), o}, "TypeError: Expected an Object but got an Integer."},
        {BuiltIn_IsObject, 0, {o}, "1"},
        {BuiltIn_IsObject, 0, {Str(u"o")}, "0"},
        {BuiltIn_ObjOwnProps, 0, {Str(u"o"), Str(u"x")}, "TypeError: Expected an Object but got a String."},
        {BuiltIn_ObjOwnProps, 3, {o, Str(u"x")},
         "TypeError: Parameter #2 requires a Number, but received a String."},
        {BuiltIn_ObjOwnProps, 3, {o, Value(6)}, "6"},
        {BuiltIn_ObjOwnProps, 2, {o}, "6"},
        {BuiltIn_ObjPtr, 2, {Value(5)}, "TypeError: Parameter #1 invalid."},
    };
    for (auto& c : cases) EXPECT_EQ(RunRoutine(c.fn, c.id, c.args), c.expect);
}

TEST_F(ObjectsMembers, BasePropertyAndPointerRoundTrip) {
    Value o = NewPlain();
    Value b = Literal({Str(u"x"), Value(1)});
    EXPECT_EQ(GetM(o, u"Base").value.object(), ObjectPrototype());
    EXPECT_EQ(SetM(o, u"Base", b).code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Show(GetM(o, u"x").value), "1");
    auto* obj = static_cast<ObjectBase*>(o.object());
    Value addr = Value(int64_t(reinterpret_cast<uintptr_t>(obj)));
    std::string viaPtr = RunRoutine(BuiltIn_ObjPtr, 0, {o});
    EXPECT_EQ(viaPtr, Show(addr));
    EXPECT_EQ(obj->RefCount(), 1u);
    {
        std::vector<Value> args{addr};
        Value* p[1] = {&args[0]};
        ResultToken r;
        BuiltIn_ObjPtr(r, p, 1, 3);  // ObjFromPtrAddRef
        EXPECT_EQ(r.value.object(), obj);
        EXPECT_EQ(obj->RefCount(), 2u);
    }
    EXPECT_EQ(obj->RefCount(), 1u);
    EXPECT_EQ(RunRoutine(BuiltIn_ObjAddRef, 0, {addr}), "2");
    EXPECT_EQ(RunRoutine(BuiltIn_ObjAddRef, 1, {addr}), "1");
}

}  // namespace tdw::test
