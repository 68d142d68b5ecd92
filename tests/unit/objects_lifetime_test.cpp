// Reference counting, the Release→Delete protocol, __Delete and resurrection, and the
// COM identity every object answers.
#include "objects/classes.h"
#include "objects/object_base.h"
#include "objects/runtime_hooks.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
std::string g_trail;
Value g_saved;
bool g_resurrect = false;
void RecordDelete(ResultToken&, Value** p, int n, int) {
    g_trail += "del;";
    if (g_resurrect) {
        g_resurrect = false;
        g_saved = *p[0];
    }
}
int g_saves = 0, g_restores = 0;
void* SaveState() {
    ++g_saves;
    return &g_saves;
}
void RestoreState(void* cookie) {
    if (cookie == &g_saves) ++g_restores;
}
}  // namespace

class ObjectsLifetime : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        g_trail.clear();
        g_saved = Value();
        g_resurrect = false;
        cls = Obj(CreateClass(u"Res", nullptr, &proto));
        proto->DefineMethod(u"__Delete", Fn(u"RecordDelete", RecordDelete).object());
    }
    Value cls;
    Object* proto = nullptr;
};

TEST_F(ObjectsLifetime, DeleteRunsOnLastReleaseAndResurrectionDefersIt) {
    auto* x = new Object(proto);
    x->AddRef();
    EXPECT_EQ(x->Release(), 1u);
    EXPECT_EQ(g_trail, "");
    g_resurrect = true;
    EXPECT_EQ(x->Release(), 1u);  // __Delete kept a reference: not destroyed, count back to 1
    EXPECT_EQ(g_trail, "del;");
    ASSERT_TRUE(g_saved.IsObject());
    EXPECT_EQ(static_cast<ObjectBase*>(g_saved.object())->RefCount(), 1u);
    g_saved = Value();  // the last reference again: __Delete runs a second time
    EXPECT_EQ(g_trail, "del;del;");
}

TEST_F(ObjectsLifetime, PrototypesAndClassObjectsDoNotRunDelete) {
    Object* childProto = nullptr;
    Value child = Obj(CreateClass(u"Child", static_cast<Object*>(cls.object()), &childProto));
    EXPECT_EQ(childProto->Base(), proto);
    child = Value();  // releases the class object and its prototype
    EXPECT_EQ(g_trail, "");
}

TEST_F(ObjectsLifetime, DeleteIsBracketedByTheEngineStateHooks) {
    auto& hooks = RuntimeHooks();
    auto oldSave = hooks.saveBeforeDelete;
    auto oldRestore = hooks.restoreAfterDelete;
    hooks.saveBeforeDelete = SaveState;
    hooks.restoreAfterDelete = RestoreState;
    g_saves = g_restores = 0;
    (new Object(proto))->Release();
    (new Object(ObjectPrototype()))->Release();  // no __Delete: nothing to bracket
    hooks.saveBeforeDelete = oldSave;
    hooks.restoreAfterDelete = oldRestore;
    EXPECT_EQ(g_saves, 1);
    EXPECT_EQ(g_restores, 1);
    EXPECT_EQ(g_trail, "del;");
}

TEST_F(ObjectsLifetime, ReleasingAContainerReleasesWhatItHolds) {
    auto* holder = new Object(ObjectPrototype());
    holder->SetOwnValue(u"a", Value::AdoptObject(new Object(proto)));
    holder->SetOwnValue(u"b", Value::AdoptObject(new Object(proto)));
    Value removed;
    holder->RemoveOwn(u"a", &removed);
    EXPECT_EQ(g_trail, "");
    removed = Value();
    EXPECT_EQ(g_trail, "del;");
    holder->Release();
    EXPECT_EQ(g_trail, "del;del;");
}

TEST_F(ObjectsLifetime, QueryInterfaceAnswersTheThreeIdentities) {
    Value o = NewPlain();
    auto* obj = static_cast<ObjectBase*>(o.object());
    for (const IID* iid : {&kIID_IUnknown, &kIID_IDispatch, &kIID_IObject}) {
        void* out = nullptr;
        EXPECT_EQ(obj->QueryInterface(*iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<IObject*>(obj));
        obj->Release();
    }
    IID other = kIID_IObject;
    other.Data1 ^= 1;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(obj->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(obj->RefCount(), 1u);
}

}  // namespace tdw::test
