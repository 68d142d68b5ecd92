// Map: key kinds, case modes, Default, member errors, cloning, enumeration order.
#include <map>
#include "exec/var.h"
#include "objects/classes.h"
#include "objects/enumerator.h"
#include "objects/map.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
Map* M(const Value& v) { return static_cast<Map*>(v.object()); }
Value NewMap() { return Obj(new Map()); }
std::string Keys(const Value& m) {
    std::string s;
    for (size_t i = 0; i < M(m)->Count(); ++i) {
        const Value& k = M(m)->EntryAt(i).key;
        s += (i ? "," : "") + (k.IsInteger() ? "i" + Show(k) : k.IsObject() ? std::string("obj") : "s" + Show(k));
    }
    return s;
}
}  // namespace

class ObjectsMap : public ObjectsTest {};

TEST_F(ObjectsMap, IntegerStringFloatAndObjectKeysAreDistinctAndSorted) {
    Value m = NewMap();
    Value key = NewPlain();
    CallM(m, u"Set", {Str(u"b"), Value(1), Value(1.5), Value(2), Str(u"1"), Value(3), Value(1), Value(4), key,
                      Value(5), Value(-7), Value(6), Str(u"A"), Value(7)});
    EXPECT_EQ(M(m)->Count(), 7u);
    EXPECT_EQ(Keys(m), "i-7,i1,obj,s1,s1.5,sA,sb");
    struct Case {
        Value key;
        std::string expect;
    } cases[] = {{Value(1), "4"}, {Str(u"1"), "3"}, {Str(u"1.5"), "2"}, {Value(1.5), "2"}, {key, "5"}, {Value(-7), "6"}};
    for (auto& c : cases) EXPECT_EQ(Show(GetM(m, nullptr, {c.key}).value), c.expect) << Show(c.key);
    EXPECT_EQ(Show(CallM(m, u"Has", {Str(u"a")}).value), "0");  // case-sensitive by default
}

TEST_F(ObjectsMap, CaseSenseModes) {
    Value m = NewMap();
    EXPECT_EQ(Show(GetM(m, u"CaseSense").value), "On");
    struct Case {
        Value setting;
        std::string reads;
    } cases[] = {{Str(u"off"), "Off"}, {Value(1), "On"}, {Str(u"0"), "Off"}, {Str(u"LOCALE"), "Locale"}, {Str(u"ON"), "On"}};
    for (auto& c : cases) {
        ASSERT_EQ(SetM(m, u"CaseSense", c.setting).code, ExecResult::Ok) << Show(c.setting);
        EXPECT_EQ(Show(GetM(m, u"CaseSense").value), c.reads);
    }
    EXPECT_EQ(SetM(m, u"CaseSense", Str(u"maybe")).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Invalid value.");
    EXPECT_EQ(Narrow(LastError().extra), "maybe");

    SetM(m, u"CaseSense", Str(u"Off"));
    SetM(m, nullptr, Value(1), {Str(u"ABC")});
    SetM(m, nullptr, Value(2), {Str(u"abc")});
    EXPECT_EQ(M(m)->Count(), 1u);
    EXPECT_EQ(SetM(m, u"CaseSense", Str(u"On")).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Map must be empty");
    Value c = CallM(m, u"Clone").value;
    EXPECT_EQ(Show(GetM(c, nullptr, {Str(u"aBc")}).value), "2");
    EXPECT_EQ(Show(GetM(c, u"CaseSense").value), "Off");
}

TEST_F(ObjectsMap, MissingKeysUseTheDefaultArgumentThenDefaultPropertyThenKeyError) {
    Value m = NewMap();
    EXPECT_EQ(GetM(m, nullptr, {Str(u"x")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "KeyError: Key not found.");
    EXPECT_EQ(Narrow(LastError().extra), "x");
    EXPECT_EQ(Show(CallM(m, u"Get", {Str(u"x"), Value(0)}).value), "0");
    SetM(m, u"Default", Str(u"dflt"));
    EXPECT_EQ(Show(GetM(m, nullptr, {Str(u"x")}).value), "dflt");
    EXPECT_EQ(Show(CallM(m, u"Get", {Str(u"x"), Value(0)}).value), "0");
    EXPECT_EQ(Show(CallM(m, u"Get", {Str(u"x")}).value), "dflt");
    EXPECT_EQ(CallM(m, u"Delete", {Str(u"x")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "KeyError: Key not found.");
}

TEST_F(ObjectsMap, SetSkipsUnsetPairsAndRejectsOddCounts) {
    Value m = NewMap();
    Outcome r = CallM(m, u"Set", {Str(u"a"), Value(1), Value::Omitted(), Value(2), Str(u"c"), Value::Omitted()});
    EXPECT_EQ(r.code, ExecResult::Ok);
    EXPECT_EQ(r.value.object(), m.object());
    EXPECT_EQ(Keys(m), "sa");
    EXPECT_EQ(CallM(m, u"Set", {Str(u"a")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Invalid number of parameters.");
    // The constructor takes the same pairs.
    Outcome built = CallM(Value::FromObject(ClassOf(BuiltInClass::Map)), nullptr, {Value(2), Str(u"two"), Value(1), Str(u"one")});
    ASSERT_EQ(built.code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Keys(built.value), "i1,i2");
}

TEST_F(ObjectsMap, DeleteClearCountAndCapacity) {
    Value m = NewMap();
    for (int i = 0; i < 5; ++i) SetM(m, nullptr, Value(i * 10), {Value(i)});
    EXPECT_EQ(M(m)->Capacity(), 8u);
    EXPECT_EQ(Show(CallM(m, u"Delete", {Value(2)}).value), "20");
    EXPECT_EQ(Show(GetM(m, u"Count").value), "4");
    EXPECT_EQ(Show(GetM(m, u"长度").value), "4");
    EXPECT_EQ(SetM(m, u"Capacity", Value(2)).code, ExecResult::Ok);
    EXPECT_EQ(M(m)->Capacity(), 4u);
    EXPECT_EQ(SetM(m, u"Capacity", Str(u"lots")).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Expected a Number but got a String.");
    EXPECT_EQ(SetM(m, u"Count", Value(1)).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "Error: Property is read-only.");
    CallM(m, u"Clear");
    EXPECT_EQ(M(m)->Count(), 0u);
    EXPECT_EQ(Show(CallM(m, u"Has", {Value(0)}).value), "0");
}

TEST_F(ObjectsMap, EnumeratesIntegerKeysFirstWithValues) {
    Value m = NewMap();
    CallM(m, u"Set", {Str(u"b"), Value(2), Value(10), Str(u"ten"), Str(u"a"), Value(1), Value(-1), Str(u"neg")});
    Value en;
    ASSERT_EQ(GetEnumerator(m, 2, en), ExecResult::Ok);
    Var k(u"k"), v(u"v");
    Value refs[2] = {Value::OfVariable(&k), Value::OfVariable(&v)};
    Value* p[2] = {&refs[0], &refs[1]};
    std::string seen;
    bool more = true;
    while (more) {
        ASSERT_EQ(EnumeratorNext(en, p, 2, more), ExecResult::Ok);
        if (more) seen += Show(k.value) + "=" + Show(v.value) + ";";
    }
    EXPECT_EQ(seen, "-1=neg;10=ten;a=1;b=2;");
}

TEST_F(ObjectsMap, MethodsRejectAThisOfTheWrongClass) {
    Value has = GetM(Value::FromObject(ProtoOf(BuiltInClass::Map)), u"Has").value;
    ASSERT_TRUE(has.IsObject());
    EXPECT_EQ(Narrow(static_cast<Func*>(has.object())->name), "Map.Prototype.Has");
    Outcome r = CallM(has, u"Call", {NewPlain(), Value(1)});
    EXPECT_EQ(r.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Expected a Map but got an Object.");
}

}  // namespace tdw::test

namespace tdw::test {

// Random inserts, updates and deletions of integer and string keys against a simple model:
// lookups, counts and the enumeration order (integers ascending, then strings) must agree.
TEST_F(ObjectsMap, StaysConsistentWithAModelUnderRandomChurn) {
    for (MapCaseMode mode : {MapCaseMode::Sensitive, MapCaseMode::Insensitive}) {
        Value m = NewMap();
        M(m)->SetCaseMode(mode);
        std::map<int64_t, int> ints;
        std::map<std::string, int> strs;  // keys stored folded when insensitive
        uint32_t seed = 12345;
        auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
        for (int step = 0; step < 6000; ++step) {
            uint32_t r = next();
            bool useInt = r & 1;
            int64_t ik = int64_t(next() % 300) - 150;
            std::string sk = "k" + std::to_string(next() % 300);
            if (next() % 2 && mode == MapCaseMode::Insensitive) sk[0] = 'K';
            std::string model = sk;
            if (mode == MapCaseMode::Insensitive) model[0] = 'k';
            Value key = useInt ? Value(ik) : Value(String(sk.begin(), sk.end()));
            if (r % 3 == 0) {
                bool had = useInt ? ints.erase(ik) > 0 : strs.erase(model) > 0;
                Value removed;
                EXPECT_EQ(M(m)->Remove(key, &removed), had);
            } else {
                int v = int(step);
                M(m)->Set(key, Value(v));
                if (useInt) ints[ik] = v;
                else strs[model] = v;
            }
        }
        ASSERT_EQ(M(m)->Count(), ints.size() + strs.size());
        size_t i = 0;
        for (auto& [k, v] : ints) {
            const MapEntry& e = M(m)->EntryAt(i++);
            ASSERT_TRUE(e.key.IsInteger());
            EXPECT_EQ(e.key.integer(), k);
            EXPECT_EQ(e.value.integer(), v);
        }
        std::vector<std::string> seen;
        for (; i < M(m)->Count(); ++i) {
            std::string k = Narrow(M(m)->EntryAt(i).key.text());
            if (mode == MapCaseMode::Insensitive) k[0] = 'k';
            seen.push_back(k);
        }
        std::vector<std::string> expected;
        for (auto& [k, v] : strs) expected.push_back(k);
        EXPECT_EQ(seen, expected);
        for (auto& [k, v] : strs) {
            Value key = Value(String(k.begin(), k.end()));
            MapEntry* e = M(m)->Find(key);
            ASSERT_NE(e, nullptr) << k;
            EXPECT_EQ(e->value.integer(), v);
        }
    }
}

}  // namespace tdw::test
