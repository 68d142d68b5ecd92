// The built-in class tree, class pairs, and the construction protocol.
#include "objects/classes.h"
#include "objects/map.h"
#include "objects/runtime_hooks.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
// Checks the built-in classes and how calling a class makes an instance: lookup by name, the links
// between classes and prototypes, and the construction steps. Tests create classes with
// CreateClass, put __Init and __New on the prototype, and construct by calling the class value
// without a member name. The recording functions append to the shared g_order, which the fixture
// clears before every test, so the order of calls can be read back as text.
Object* O(const Value& v) { return static_cast<Object*>(v.object()); }
Value ClassValue(BuiltInClass c) { return Value::FromObject(ClassOf(c)); }
std::string g_order;
void RecordInit(ResultToken&, Value**, int, int) { g_order += "init;"; }
void RecordNew(ResultToken&, Value** p, int n, int) {
    // n includes the object itself, so n - 1 is the number of arguments the caller passed.
    g_order += "new(" + std::to_string(n - 1) + ");";
    // The first argument is stored on the new instance, so a test can check that the arguments
    // arrived and that p[0] is the object handed back.
    static_cast<Object*>(p[0]->object())->SetOwnValue(u"arg", n > 1 ? *p[1] : Value());
}
// Supplies a fixed script position for the currentLocation hook, so the location stored in error
// objects can be compared with known text.
void Where(ErrorLocation& loc) {
    loc.file = u"script.tdw";
    loc.line = 12;
    loc.what = u"Outer";
}
}  // namespace

class ObjectsClass : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        g_order.clear();
    }
};

TEST_F(ObjectsClass, EveryClassIsFoundByEnglishAndChineseName) {
    struct Case {
        const char16_t* name;
        BuiltInClass cls;
    } cases[] = {{u"map", BuiltInClass::Map}, {u"映射", BuiltInClass::Map}, {u"数值错误", BuiltInClass::MemberError},
                 {u"除〇错误", BuiltInClass::ZeroDivisionError}, {u"ANY", BuiltInClass::Any},
                 {u"File", BuiltInClass::File}, {u"变量地址", BuiltInClass::VarRef}};
    for (auto& c : cases) EXPECT_EQ(FindBuiltInClass(c.name), ClassOf(c.cls)) << Narrow(c.name);
    EXPECT_EQ(FindBuiltInClass(u"Nothing"), nullptr);
    // The walk goes by name, not by class, so a class with two names is visited twice.
    int names = 0;
    ForEachBuiltInClass([&](StringView, Object* cls) {
        ++names;
        EXPECT_NE(ClassPrototype(cls), nullptr);
    });
    EXPECT_EQ(names, 2 * int(BuiltInClass::Count) - 2);  // Any and File have no Chinese name
}

TEST_F(ObjectsClass, TreeLinksClassesAndPrototypesToTheirParents) {
    struct Case {
        BuiltInClass child, parent;
    } cases[] = {{BuiltInClass::Object, BuiltInClass::Any},      {BuiltInClass::KeyError, BuiltInClass::IndexError},
                 {BuiltInClass::MenuBar, BuiltInClass::Menu},    {BuiltInClass::Integer, BuiltInClass::Number},
                 {BuiltInClass::Enumerator, BuiltInClass::Func}, {BuiltInClass::ComObject, BuiltInClass::ComValue}};
    for (auto& c : cases) {
        // Classes and prototypes form two parallel chains: KeyError's prototype leads to
        // IndexError's prototype, and the KeyError class leads to the IndexError class. Both links
        // must be set, one for the members of instances and one for the members of the class
        // itself.
        EXPECT_EQ(ProtoOf(c.child)->Base(), ProtoOf(c.parent));
        EXPECT_EQ(ClassOf(c.child)->Base(), ClassOf(c.parent));
    }
    // The class chain does not end at Any but goes on into the prototype of Class, so class
    // objects also find the members defined there. The prototype chain does end at Any.
    EXPECT_EQ(ClassOf(BuiltInClass::Any)->Base(), ProtoOf(BuiltInClass::Class));
    EXPECT_EQ(ProtoOf(BuiltInClass::Any)->Base(), nullptr);
    EXPECT_EQ(Narrow(ProtoOf(BuiltInClass::Map)->Type()), "Prototype");
    // Object's table: 12 rows plus __Class.
    EXPECT_EQ(ObjectPrototype()->Props().Count(), 13u);
    // The flag marks prototypes whose objects have a native layout of their own. Error's prototype
    // lacks it, so error objects are plain objects with a different base.
    EXPECT_TRUE(ObjectPrototype()->Flags() & kObjNativeRoot);
    EXPECT_FALSE(ProtoOf(BuiltInClass::Error)->Flags() & kObjNativeRoot);
    // The constructor is reachable under three names, each an own property of the class.
    for (const char16_t* name : {u"Call", u"新建", u"调用"}) EXPECT_TRUE(ClassOf(BuiltInClass::Map)->HasOwn(name));
    EXPECT_FALSE(ClassOf(BuiltInClass::Error)->HasOwn(u"Call"));
}

TEST_F(ObjectsClass, ConstructionRunsInitThenNewWithTheArguments) {
    Object* proto = nullptr;
    Value cls = Obj(CreateClass(u"Box", nullptr, &proto));
    proto->DefineMethod(u"__Init", Fn(u"RecordInit", RecordInit).object());
    proto->DefineMethod(u"__New", Fn(u"RecordNew", RecordNew).object());
    Outcome r = CallM(cls, nullptr, {Value(7), Value(8)});
    ASSERT_EQ(r.code, ExecResult::Ok) << ErrorText();
    // __Init runs before __New and is not counted as having arguments here; both values passed to
    // the class reach __New, hence "new(2)".
    EXPECT_EQ(g_order, "init;new(2);");
    EXPECT_EQ(Narrow(r.value.object()->Type()), "Box");
    EXPECT_EQ(Show(GetM(r.value, u"arg").value), "7");
}

TEST_F(ObjectsClass, ChineseNewServesOnlyWhenArgumentsArePassed) {
    Object* proto = nullptr;
    Value cls = Obj(CreateClass(u"盒子", nullptr, &proto));
    proto->DefineMethod(u"__新建", Fn(u"RecordNew", RecordNew).object());
    EXPECT_EQ(CallM(cls, nullptr, {Value(1)}).code, ExecResult::Ok);
    // Without arguments the construction still succeeds but skips the method, so only the first
    // call leaves a record.
    EXPECT_EQ(CallM(cls, nullptr, {}).code, ExecResult::Ok);
    EXPECT_EQ(g_order, "new(1);");
    Object* plainProto = nullptr;
    Value plain = Obj(CreateClass(u"Plain", nullptr, &plainProto));
    // With no __New in either language, nothing could receive the argument, so it is refused
    // instead of being dropped. The extra text names the built-in constructor that raised the
    // error.
    EXPECT_EQ(CallM(plain, nullptr, {Value(1)}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Too many parameters passed to function.");
    EXPECT_EQ(Narrow(LastError().extra), "Object.Call");
}

TEST_F(ObjectsClass, NativeInstancesFollowTheCalledClassAndItsNativeRoot) {
    Object* proto = nullptr;
    Value cls = Obj(CreateClass(u"MyMap", ClassOf(BuiltInClass::Map), &proto));
    // The two arguments form one key and its value, hence a count of 1. The instance reports the
    // script class as its type, yet it is a real native Map, which the cast to Map further down
    // depends on.
    Outcome r = CallM(cls, nullptr, {Value(1), Str(u"one")});
    ASSERT_EQ(r.code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Narrow(r.value.object()->Type()), "MyMap");
    EXPECT_TRUE(r.value.object()->IsOfType(ProtoOf(BuiltInClass::Map)));
    EXPECT_EQ(static_cast<Map*>(r.value.object())->Count(), 1u);
    // Func has no constructor of its own: Object's cannot give an object Func's layout.
    EXPECT_EQ(CallM(ClassValue(BuiltInClass::Func), nullptr, {}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Invalid base.");
    // The class argument must own a Prototype.
    Value ctor = GetM(ClassValue(BuiltInClass::Object), u"Call").value;
    EXPECT_EQ(CallM(ctor, nullptr, {Value(5)}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Parameter #1 invalid.");
}

TEST_F(ObjectsClass, ErrorClassesConstructWithMessageWhatAndLocation) {
    auto& hooks = RuntimeHooks();
    auto old = hooks.currentLocation;
    hooks.currentLocation = Where;
    // The arguments are message, what and extra, in that order. What is omitted here, so that it
    // has to come from the location hook.
    Outcome e = CallM(ClassValue(BuiltInClass::ValueError), nullptr, {Str(u"bad"), Value::Omitted(), Value(3)});
    Outcome bare = CallM(ClassValue(BuiltInClass::KeyError), nullptr, {});
    Outcome zh = CallM(ClassValue(BuiltInClass::TypeError), nullptr, {Str(u"m"), Str(u"w")});
    // The hook is shared by the whole process. It is restored before the first ASSERT, because a
    // failed ASSERT leaves the function at once and would otherwise keep Where installed for later
    // tests.
    hooks.currentLocation = old;
    ASSERT_EQ(e.code, ExecResult::Ok) << ErrorText();
    // A What that was passed wins over the hook's, as "w" shows. Without a message the class name
    // takes its place, so the bare KeyError reads "KeyError", and a missing extra is empty text.
    struct Case {
        const Value* err;
        const char16_t* prop;
        std::string expect;
    } cases[] = {{&e.value, u"Message", "bad"},   {&e.value, u"What", "Outer"},  {&e.value, u"Extra", "3"},
                 {&e.value, u"File", "script.tdw"}, {&e.value, u"Line", "12"},  {&e.value, u"Stack", ""},
                 {&bare.value, u"Message", "KeyError"}, {&bare.value, u"Extra", ""}, {&zh.value, u"What", "w"}};
    for (auto& c : cases) EXPECT_EQ(Show(GetM(*c.err, c.prop).value), c.expect) << Narrow(c.prop);
    EXPECT_EQ(Narrow(e.value.object()->Type()), "ValueError");
    EXPECT_TRUE(e.value.object()->IsOfType(ProtoOf(BuiltInClass::Error)));
}

TEST_F(ObjectsClass, PrimitiveClassesConvert) {
    // Integer cuts off the fraction, so 2.9 becomes 2, and Float turns 2 into 2.0. Number keeps
    // the kind the text spells out: "1.5" stays a fraction and "0x10" is read as hexadecimal 16.
    // Text that is no number raises a TypeError.
    struct Case {
        BuiltInClass cls;
        Value arg;
        std::string expect;
    } cases[] = {{BuiltInClass::Integer, Str(u"12"), "12"},   {BuiltInClass::Integer, Value(2.9), "2"},
                 {BuiltInClass::Float, Value(2), "2.0"},      {BuiltInClass::Number, Str(u"1.5"), "1.5"},
                 {BuiltInClass::Number, Str(u"0x10"), "16"},  {BuiltInClass::String, Value(5), "5"},
                 {BuiltInClass::Integer, Str(u"x"), "TypeError: Expected a Number but got a String."}};
    for (auto& c : cases) {
        Outcome r = CallM(ClassValue(c.cls), nullptr, {c.arg});
        EXPECT_EQ(r.code == ExecResult::Ok ? Show(r.value) : ErrorText(), c.expect);
    }
}

}  // namespace tdw::test
