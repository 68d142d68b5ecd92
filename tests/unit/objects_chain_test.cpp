// Member lookup along the prototype chain: values, accessors, methods, apply-to-result,
// meta-functions, Type, IsOfType and SetBase.
#include "objects/array.h"
#include "objects/classes.h"
#include "objects/map.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
// Joins the text of every argument after "this", as "a|b|c".
void JoinArgs(ResultToken& r, Value** p, int n, int) {
    String s;
    for (int i = 1; i < n; ++i) s += (i > 1 ? u"|" : u"") + ValueText(*p[i]);
    r.SetText(s);
}
void Constant(ResultToken& r, Value**, int, int) { r.SetText(u"getter"); }
// This getter yields a function instead of a plain value, which lets a test tell calling the
// getter from calling its result.
void ReturnsJoin(ResultToken& r, Value**, int, int) { r.value = Fn(u"JoinArgs", JoinArgs); }
void ReturnsArray(ResultToken& r, Value**, int, int) {
    Value items[] = {Value(10), Value(20), Value(30)};
    Value* p[] = {&items[0], &items[1], &items[2]};
    r.AdoptObject(NewArrayFromValues(p, 3));
}
// A meta-function: reports its name argument and the joined parameter array.
void MetaReport(ResultToken& r, Value** p, int n, int) {
    // The arguments are the object, the missing name, an Array holding the parameters and, for an
    // assignment only, the new value. That is why n > 3 tells __Set from the other two. The cast
    // relies on the third argument being an Array.
    auto* list = static_cast<Array*>(p[2]->object());
    String s = u"meta:" + ValueText(*p[1]) + u"[";
    for (size_t i = 0; i < list->Length(); ++i) s += (i ? u"," : u"") + ValueText(list->At(i));
    s += u"]";
    if (n > 3) s += u"=" + ValueText(*p[3]);
    r.SetText(s);
}

// Unchecked cast: the value must hold an Object.
Object* O(const Value& v) { return static_cast<Object*>(v.object()); }
// A paramCount of -1 marks a getter whose number of parameters was not declared. No setter is
// stored, which is what makes such a property read-only.
void DefineGetter(const Value& obj, const char16_t* name, Value fn, int paramCount = -1) {
    PropertyRecord& r = O(obj)->DefineOwnProperty(name);
    PropertyRecord::Assign(r.get, fn.object());
    r.paramCount = paramCount;
}
}  // namespace

// Gives each test a chain of three objects, obj to mid to top, built from the top down because
// every object takes its base when constructed. top holds plain values v and w. mid holds a getter
// w that hides the value above it, and a getter m that returns a function. obj starts with no
// properties of its own, so whatever it answers at first comes from further up.
class ObjectsChain : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        top = NewPlain();
        O(top)->SetOwnValue(u"v", Str(u"top-v"));
        O(top)->SetOwnValue(u"w", Str(u"top-w"));
        mid = Obj(new Object(O(top)));
        DefineGetter(mid, u"w", Fn(u"Constant", Constant));
        DefineGetter(mid, u"m", Fn(u"ReturnsJoin", ReturnsJoin));
        obj = Obj(new Object(O(mid)));
    }
    Value top, mid, obj;
};

TEST_F(ObjectsChain, PlainValuesAreFoundUpTheChainAndAssignmentCreatesOwnProperty) {
    // Names match without regard to case, so "V" finds the v stored on top.
    EXPECT_EQ(Show(GetM(obj, u"V").value), "top-v");
    EXPECT_EQ(SetM(obj, u"v", Str(u"own-v")).code, ExecResult::Ok);
    EXPECT_EQ(Show(GetM(obj, u"v").value), "own-v");
    EXPECT_EQ(Show(GetM(top, u"v").value), "top-v");
    EXPECT_TRUE(O(obj)->HasOwn(u"v"));
    EXPECT_FALSE(O(mid)->HasOwn(u"v"));
    // An unknown name gives NotHandled, which is distinct from Fail, the code for a raised error.
    EXPECT_EQ(GetM(obj, u"nope").code, NotHandled);
}

TEST_F(ObjectsChain, GetterShadowsValueAboveAndMakesAssignmentReadOnly) {
    EXPECT_EQ(Show(GetM(obj, u"w").value), "getter");
    // The search stops at the getter on mid and never reaches the value on top. As there is no
    // setter, the assignment fails instead of creating an own property on obj that would hide the
    // getter.
    EXPECT_EQ(SetM(obj, u"w", Str(u"x")).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Property is read-only.");
    EXPECT_EQ(Narrow(LastError().extra), "w");
    EXPECT_FALSE(O(obj)->HasOwn(u"w"));
}

TEST_F(ObjectsChain, CallThroughGetterCallsItsResultWithThisFirst) {
    // Two steps run here: the getter m returns JoinArgs, which is then called with the object
    // first and the arguments after it. JoinArgs skips its first argument, so "5|six" shows that
    // neither real argument was taken for the object.
    Outcome r = CallM(obj, u"m", {Value(5), Str(u"six")});
    ASSERT_EQ(r.code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Show(r.value), "5|six");
}

TEST_F(ObjectsChain, MethodNameReadsAsTheFunctionAndCallPassesThis) {
    Value join = Fn(u"JoinArgs", JoinArgs);
    O(mid)->DefineMethod(u"Hello", join.object());
    Outcome read = GetM(obj, u"hello");
    ASSERT_TRUE(read.value.IsObject());
    // Reading a method's name returns the stored function object itself and does not run it.
    EXPECT_EQ(read.value.object(), join.object());
    EXPECT_EQ(Show(CallM(obj, u"HELLO", {Value(1), Value(2)}).value), "1|2");
    // A plain object value is called with "this" first as well.
    O(obj)->SetOwnValue(u"direct", join);
    EXPECT_EQ(Show(CallM(obj, u"direct", {Value(7)}).value), "7");
}

TEST_F(ObjectsChain, ParamCountDecidesBetweenIndexingTheResultAndPassingTheIndex) {
    // With a count of 0 the getter runs without the index, and the array it returns is then
    // indexed, giving item 2, which is 20. With a count of 1 the index goes to the getter, so
    // JoinArgs prints "2". An undeclared count behaves like the latter.
    DefineGetter(obj, u"Items", Fn(u"ReturnsArray", ReturnsArray), 0);
    DefineGetter(obj, u"Twice", Fn(u"JoinArgs", JoinArgs), 1);
    DefineGetter(obj, u"Undeclared", Fn(u"JoinArgs", JoinArgs), -1);
    struct Case {
        const char16_t* name;
        std::string expect;
    } cases[] = {{u"Items", "20"}, {u"Twice", "2"}, {u"Undeclared", "2"}};
    for (auto& c : cases) {
        Outcome r = GetM(obj, c.name, {Value(2)});
        EXPECT_EQ(r.code, ExecResult::Ok) << Narrow(c.name) << " " << ErrorText();
        EXPECT_EQ(Show(r.value), c.expect) << Narrow(c.name);
    }
    // Indexing a plain value indexes the value itself.
    O(obj)->SetOwnValue(u"list", GetM(obj, u"Items").value);
    EXPECT_EQ(Show(GetM(obj, u"list", {Value(-1)}).value), "30");
    // An assignment with an index writes into the array held by the property and does not replace
    // the property, so reading item 1 back gives 99.
    EXPECT_EQ(SetM(obj, u"list", Value(99), {Value(1)}).code, ExecResult::Ok);
    EXPECT_EQ(Show(GetM(obj, u"list", {Value(1)}).value), "99");
}

TEST_F(ObjectsChain, MetaFunctionsServeOnlyNamesFoundNowhere) {
    Value meta = Fn(u"MetaReport", MetaReport);
    for (const char16_t* name : {u"__Get", u"__Set", u"__Call"}) O(mid)->DefineMethod(name, meta.object());
    // The parameters arrive packed in one array, hence "[1,2]". An assignment keeps its new value
    // apart from them, shown after the "=".
    EXPECT_EQ(Show(GetM(obj, u"missing", {Value(1), Value(2)}).value), "meta:missing[1,2]");
    EXPECT_EQ(Show(SetM(obj, u"missing", Str(u"val"), {Value(3)}).value), "meta:missing[3]=val");
    EXPECT_EQ(Show(CallM(obj, u"missing", {Str(u"a")}).value), "meta:missing[a]");
    // Once __Set has handled the assignment, no property is created on the object.
    EXPECT_FALSE(O(obj)->HasOwn(u"missing"));
    // Found names never reach the meta-functions, not even a read-only one being assigned.
    EXPECT_EQ(Show(GetM(obj, u"v").value), "top-v");
    EXPECT_EQ(SetM(obj, u"w", Value(1)).code, ExecResult::Fail);
    // Nor does the default member.
    EXPECT_EQ(GetM(obj, nullptr, {Value(1)}).code, NotHandled);
}

TEST_F(ObjectsChain, NoNewPropRefusesToCreateProperties) {
    // The flag stops an assignment from creating a property that exists nowhere on the chain. The
    // result is NotHandled, not an error.
    Outcome r = InvokeMember(obj, kInvokeSet | kInvokeNoNewProp, u"fresh", {Value(1)});
    EXPECT_EQ(r.code, NotHandled);
    EXPECT_FALSE(O(obj)->HasOwn(u"fresh"));
    // Primitives are served by their prototype with the same restriction.
    EXPECT_EQ(SetM(Str(u"str"), u"foo", Value(1)).code, NotHandled);
    // The String prototype is shared by all strings, so an assignment to one string must not leave
    // a property there.
    EXPECT_FALSE(ProtoOf(BuiltInClass::String)->HasOwn(u"foo"));
}

TEST_F(ObjectsChain, TypeNamesPrototypesClassesAndInstances) {
    // CreateClass returns the class object and passes out its prototype through the last argument.
    // Objects based on that prototype take their type name from its __Class.
    Object* proto = nullptr;
    Value cls = Obj(CreateClass(u"Box", nullptr, &proto));
    Value inst = Obj(new Object(proto));
    EXPECT_EQ(Narrow(O(inst)->Type()), "Box");
    EXPECT_EQ(Narrow(proto->Type()), "Prototype");
    EXPECT_EQ(Narrow(O(cls)->Type()), "Class");
    EXPECT_EQ(Narrow(O(obj)->Type()), "Object");
    EXPECT_EQ(Narrow(ClassOf(BuiltInClass::Map)->Type()), "Class");
    // Overwriting __Class changes what existing instances report, as the name is looked up on each
    // call. A value that is not a string gives an empty name.
    proto->SetOwnValue(u"__Class", Value(5));  // not a string
    EXPECT_EQ(Narrow(O(inst)->Type()), "");
}

TEST_F(ObjectsChain, IsOfTypeFollowsBasesButNeverForPrototypes) {
    Object* mapProto = ProtoOf(BuiltInClass::Map);
    Value m = Obj(new Map());
    EXPECT_TRUE(O(m)->IsOfType(mapProto));
    EXPECT_TRUE(O(m)->IsOfType(ObjectPrototype()));
    EXPECT_FALSE(O(obj)->IsOfType(mapProto));
    // A prototype does not count as an instance of its own class, yet it does count as one of the
    // classes above, as the next check shows for Object.
    EXPECT_FALSE(mapProto->IsOfType(mapProto));
    EXPECT_TRUE(mapProto->IsOfType(ObjectPrototype()));
}

TEST_F(ObjectsChain, SetBaseChecksNativeRootAndCycles) {
    Value m = Obj(new Map());
    // A Map has a native layout, so its base must stay within the Map branch. Object's prototype
    // lies above that branch and is refused, although it is already on the map's chain.
    EXPECT_EQ(O(m)->SetBase(ObjectPrototype()), ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Invalid base.");
    // The next failure has the same text, so a leftover error would let its check pass even if
    // nothing had been raised.
    ClearError();
    EXPECT_EQ(O(top)->SetBase(O(obj)), ExecResult::Fail);  // obj's chain contains top
    EXPECT_EQ(ErrorText(), "ValueError: Invalid base.");
    EXPECT_EQ(O(obj)->SetBase(O(top)), ExecResult::Ok);
    EXPECT_EQ(O(obj)->Base(), O(top));
    // A script class derived from Map accepts Map instances.
    Object* proto = nullptr;
    Value cls = Obj(CreateClass(u"MyMap", ClassOf(BuiltInClass::Map), &proto));
    EXPECT_EQ(O(m)->SetBase(proto), ExecResult::Ok);
    // Error prototypes have no native layout: plain objects may use them.
    EXPECT_EQ(O(obj)->SetBase(ProtoOf(BuiltInClass::KeyError)), ExecResult::Ok);
}

}  // namespace tdw::test
