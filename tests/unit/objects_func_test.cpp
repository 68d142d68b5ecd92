// Function objects: argument checks of native functions, the Func members, BoundFunc
// argument merging.
#include "objects/bound_func.h"
#include "objects/object_functions.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
// "f(a,b,...)" with "_" for omitted arguments, so argument order is visible.
void Describe(ResultToken& r, Value** p, int n, int) {
    String s = u"f(";
    for (int i = 0; i < n; ++i) s += (i ? u"," : u"") + (p[i]->IsOmitted() ? String(u"_") : ValueText(*p[i]));
    r.SetText(s + u")");
}
void JoinThisless(ResultToken& r, Value** p, int n, int) {
    String s;
    for (int i = 0; i < n; ++i) s += (i ? u"|" : u"") + (p[i]->IsObject() ? String(u"obj") : ValueText(*p[i]));
    r.SetText(s);
}
}  // namespace

class ObjectsFunc : public ObjectsTest {};

TEST_F(ObjectsFunc, BuiltInFunctionChecksCountsAndReferenceParameters) {
    const uint8_t outputs[7] = {2, 0};
    Value f = Obj(new BuiltInFunc(u"Probe", Describe, 1, 2, 0, outputs));
    struct Case {
        std::vector<Value> args;
        std::string expect;
    } cases[] = {
        {{}, "Error: Too few parameters passed to function."},
        {{Value(1), Value(2), Value(3)}, "Error: Too many parameters passed to function."},
        {{Value(1), Value(2)}, "TypeError: Parameter #2 requires a variable reference, but received an Integer."},
        {{Value(1), Value::Omitted()}, "f(1,_)"},
        {{Value(1)}, "f(1)"},
    };
    for (auto& c : cases) {
        Outcome r = CallM(f, nullptr, c.args);
        EXPECT_EQ(r.code == ExecResult::Ok ? Show(r.value) : ErrorText(), c.expect);
    }
    auto* fn = static_cast<Func*>(f.object());
    EXPECT_FALSE(fn->ArgIsByRef(0));
    EXPECT_TRUE(fn->ArgIsByRef(1));
}

TEST_F(ObjectsFunc, FuncMembersReportParametersAndValidateTheirIndex) {
    // Like f(a, b := 2, c*): one required, two declared, variadic.
    Value f = Obj(new BuiltInFunc(u"f", Describe, 1, 2, 0));
    static_cast<Func*>(f.object())->isVariadic = true;
    Value g = Obj(new BuiltInFunc(u"g", Describe, 2, 2, 0));
    enum Kind { kMethod, kProperty };
    struct Case {
        Value fn;
        Kind kind;
        const char16_t* member;
        std::vector<Value> args;
        std::string expect;
    } cases[] = {
        {f, kMethod, u"IsOptional", {}, "1"},
        {f, kMethod, u"IsOptional", {Value(1)}, "0"},
        {f, kMethod, u"IsOptional", {Value(2)}, "1"},
        {f, kMethod, u"IsOptional", {Value(7)}, "1"},
        {g, kMethod, u"IsOptional", {}, "0"},
        {g, kMethod, u"IsOptional", {Value(0)}, "TypeError: Parameter #1 invalid."},
        {g, kMethod, u"IsOptional", {Value(3)}, "TypeError: Parameter #1 invalid."},
        {g, kMethod, u"IsByRef", {Value(1)}, "0"},
        {g, kMethod, u"IsByRef", {}, "0"},
        {f, kProperty, u"MinParams", {}, "1"},
        {f, kProperty, u"MaxParams", {}, "2"},
        {f, kProperty, u"IsVariadic", {}, "1"},
        {f, kProperty, u"IsBuiltIn", {}, "1"},
        {f, kProperty, u"Name", {}, "f"},
    };
    for (auto& c : cases) {
        Outcome r = c.kind == kProperty ? GetM(c.fn, c.member) : CallM(c.fn, c.member, c.args);
        EXPECT_EQ(r.code == ExecResult::Ok ? Show(r.value) : ErrorText(), c.expect) << Narrow(c.member);
    }
    EXPECT_EQ(Show(CallM(f, u"Call", {Value(4), Value(5)}).value), "f(4,5)");
}

TEST_F(ObjectsFunc, FunctionWithOwnPropertiesStillAnswersCall) {
    Value f = Obj(new BuiltInFunc(u"f", Describe, 0, 255, 0));
    static_cast<Object*>(f.object())->SetOwnValue(u"tag", Value(1));
    EXPECT_EQ(Show(CallM(f, nullptr, {Value(3)}).value), "f(3)");
}

TEST_F(ObjectsFunc, BoundArgumentsFillPlaceholdersThenAppend) {
    Value f = Obj(new BuiltInFunc(u"f", Describe, 0, 255, 0));
    struct Case {
        std::vector<Value> bound;
        std::vector<Value> call;
        std::string expect;
    } cases[] = {
        {{Value::Omitted(), Value(2)}, {Value(1)}, "f(1,2)"},
        {{Value(1)}, {}, "f(1)"},
        {{Value::Omitted(), Value(2), Value::Omitted()}, {Value(1)}, "f(1,2,_)"},
        {{Value(1)}, {Value(2), Value(3)}, "f(1,2,3)"},
        {{}, {Value(9)}, "f(9)"},
    };
    for (auto& c : cases) {
        Value b = CallM(f, u"Bind", c.bound).value;
        ASSERT_TRUE(b.IsObject());
        EXPECT_EQ(Narrow(b.object()->Type()), "BoundFunc");
        EXPECT_EQ(Show(CallM(b, nullptr, c.call).value), c.expect);
    }
    Value b = CallM(f, u"Bind", {Value(1)}).value;
    EXPECT_EQ(Show(GetM(b, u"Name").value), "");
    EXPECT_EQ(Show(GetM(b, u"IsVariadic").value), "1");
}

TEST_F(ObjectsFunc, BindMethodCallsTheNamedMethodWithTheObjectAsThis) {
    Value obj = NewPlain();
    static_cast<Object*>(obj.object())->DefineMethod(u"M", Fn(u"J", JoinThisless).object());
    Value objArg = obj, name = Str(u"M"), one = Value(1);
    Value* args[] = {&objArg, &name, &one};
    ResultToken r;
    BuiltIn_ObjBindMethod(r, args, 3, 0);
    ASSERT_EQ(r.result, ExecResult::Ok);
    EXPECT_EQ(Show(CallM(r.value, nullptr, {Value(2)}).value), "obj|1|2");
    // Without a method name the target itself is called as a function.
    Value fn = Obj(new BuiltInFunc(u"f", Describe, 0, 255, 0));
    Value omitted = Value::Omitted();
    Value* args2[] = {&fn, &omitted, &one};
    ResultToken r2;
    BuiltIn_ObjBindMethod(r2, args2, 3, 0);
    EXPECT_EQ(Show(CallM(r2.value, nullptr, {Value(2)}).value), "f(1,2)");
}

TEST_F(ObjectsFunc, BuiltInMethodsAreNamedByPrototypeAndAccessor) {
    Object* mapProto = ProtoOf(BuiltInClass::Map);
    PropEntry* cap = mapProto->FindOwn(u"Capacity");
    ASSERT_TRUE(cap && cap->prop);
    EXPECT_EQ(Narrow(static_cast<Func*>(cap->prop->get)->name), "Map.Prototype.Capacity.Get");
    EXPECT_EQ(Narrow(static_cast<Func*>(cap->prop->set)->name), "Map.Prototype.Capacity.Set");
    PropEntry* has = mapProto->FindOwn(u"包含");
    ASSERT_TRUE(has && has->prop && has->prop->call);
    auto* m = static_cast<Func*>(has->prop->call);
    EXPECT_EQ(Narrow(m->name), "Map.Prototype.包含");
    EXPECT_EQ(m->minParams, 2);
    EXPECT_EQ(m->maxParams, 2);
    EXPECT_FALSE(m->ArgIsByRef(0));
    PropEntry* push = ProtoOf(BuiltInClass::Array)->FindOwn(u"Push");
    auto* p = static_cast<Func*>(push->prop->call);
    EXPECT_TRUE(p->isVariadic);
    EXPECT_EQ(p->minParams, 2);
}

}  // namespace tdw::test
