// Error objects made for the engine, and OSError's number and message.
#include "objects/error_objects.h"
#include "objects/runtime_hooks.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
uint32_t LastErrorIsFive() { return 5; }
std::string Prop(Object* e, const char16_t* name) { return Show(GetM(Value::FromObject(e), name).value); }
}  // namespace

class ObjectsErrors : public ObjectsTest {};

TEST_F(ObjectsErrors, EngineErrorsCarryEveryProperty) {
    Value e = Obj(NewErrorObject(ErrorClass::PropertyError, u"msg", u"What", u"extra", u"a.tdw", 7));
    auto* o = static_cast<Object*>(e.object());
    EXPECT_EQ(Narrow(o->Type()), "PropertyError");
    EXPECT_TRUE(o->IsOfType(ErrorPrototype(ErrorClass::MemberError)));
    struct Case {
        const char16_t* prop;
        std::string expect;
    } cases[] = {{u"Message", "msg"}, {u"What", "What"}, {u"Extra", "extra"},
                 {u"File", "a.tdw"},  {u"Line", "7"},    {u"Stack", ""}};
    for (auto& c : cases) EXPECT_EQ(Prop(o, c.prop), c.expect) << Narrow(c.prop);
    EXPECT_TRUE(GetM(e, u"Line").value.IsInteger());
    EXPECT_FALSE(o->HasOwn(u"Number"));
}

TEST_F(ObjectsErrors, OSErrorTakesItsNumberFromTheMessageOrTheLastError) {
    auto& hooks = RuntimeHooks();
    auto old = hooks.lastSystemError;
    hooks.lastSystemError = LastErrorIsFive;
    Value given = Obj(NewErrorObject(ErrorClass::OSError, u"2", u"", u"", u"", 0));
    Value fallback = Obj(NewErrorObject(ErrorClass::OSError, u"", u"", u"", u"", 0));
    Value negative = Obj(NewErrorObject(ErrorClass::OSError, u"-2147024891", u"", u"", u"", 0));
    Value ctor = CallM(Value::FromObject(ErrorClassObject(ErrorClass::OSError)), nullptr, {}).value;
    hooks.lastSystemError = old;
    struct Case {
        const Value* err;
        std::string number, message;
    } cases[] = {{&given, "2", "(2) The system cannot find the file specified."},
                 {&fallback, "5", "(5) Access is denied."},
                 {&negative, "-2147024891", "(0x80070005) "},
                 {&ctor, "5", "(5) Access is denied."}};
    for (auto& c : cases) {
        ASSERT_TRUE(c.err->IsObject()) << ErrorText();
        auto* o = static_cast<Object*>(c.err->object());
        EXPECT_EQ(Prop(o, u"Number"), c.number);
        EXPECT_EQ(Prop(o, u"Message"), c.message);
        EXPECT_EQ(Narrow(o->Type()), "OSError");
    }
}

}  // namespace tdw::test
