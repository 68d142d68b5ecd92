// Array members: indexes, insertion and removal, Length/Capacity, errors, enumeration.
#include "exec/var.h"
#include "objects/array.h"
#include "objects/enumerator.h"
#include "objects_support.h"

namespace tdw::test {

namespace {
// Builds arrays, drives them through the members a script would call, and compares the outcome as
// text. CallM, GetM and SetM go through member lookup, while Dump and the capacity checks read the
// Array object directly, so both the script's view and the stored items are covered. Refused calls
// are judged by their result code and the text of the last error. MakeArray passes pointers into
// its own parameter, which are valid only until it returns.
Value MakeArray(std::vector<Value> items) {
    std::vector<Value*> p;
    for (auto& v : items) p.push_back(&v);
    return Obj(NewArrayFromValues(p.data(), int(p.size())));
}
// The cast is unchecked, so the value must hold an Array.
Array* A(const Value& v) { return static_cast<Array*>(v.object()); }
// "[10,_,30] len=3": unset items show as "_".
std::string Dump(const Value& arr) {
    std::string s = "[";
    for (size_t i = 0; i < A(arr)->Length(); ++i) {
        // At counts from 0, unlike the indexes passed through GetM and CallM.
        const Value& v = A(arr)->At(i);
        s += (i ? "," : "") + (v.IsOmitted() ? std::string("_") : Show(v));
    }
    return s + "] len=" + std::to_string(A(arr)->Length());
}
}  // namespace

class ObjectsArray : public ObjectsTest {};

TEST_F(ObjectsArray, IndexesCountFromOneAndFromTheEnd) {
    Value a = MakeArray({Value(10), Value(20), Value(30)});
    // An index may be a number or numeric text, and a fraction is cut off, so 2.9 reads item 2.
    // With three items the valid range is 1 to 3 and -3 to -1; 0 is an error.
    struct Case {
        Value index;
        std::string expect;  // value, or the raised error
    } cases[] = {
        {Value(-1), "30"}, {Value(1), "10"}, {Str(u"2"), "20"}, {Value(2.9), "20"}, {Value(-3), "10"},
        {Value(0), "IndexError: Invalid index. [0]"}, {Value(4), "IndexError: Invalid index. [4]"},
        {Value(-4), "IndexError: Invalid index. [-4]"}, {Str(u"x"), "IndexError: Invalid index. [x]"},
    };
    for (auto& c : cases) {
        Outcome r = GetM(a, nullptr, {c.index});
        // On failure the text also takes in the error's extra, which holds the rejected index, so
        // one comparison covers both.
        std::string got = r.code == ExecResult::Ok ? Show(r.value) : ErrorText() + " [" + Narrow(LastError().extra) + "]";
        EXPECT_EQ(got, c.expect) << Show(c.index);
        // The generic path (through the __Item property) agrees with the fast path.
        Outcome viaName = GetM(a, u"__Item", {c.index});
        EXPECT_EQ(viaName.code, r.code);
    }
    // A null name addresses the array's default member, with the index as its parameter.
    EXPECT_EQ(SetM(a, nullptr, Str(u"new"), {Value(-1)}).code, ExecResult::Ok);
    EXPECT_EQ(Dump(a), "[10,20,new] len=3");
}

TEST_F(ObjectsArray, InsertRemovePopAndHoles) {
    Value a = MakeArray({Value(10), Value(20), Value(30)});
    // Position 0 appends, giving [10,20,30,40]. Position -1 then inserts before the last item,
    // putting 35 ahead of 40. Length + 1, here 6, is the slot just past the end and appends again.
    CallM(a, u"InsertAt", {Value(0), Value(40)});
    CallM(a, u"InsertAt", {Value(-1), Value(35)});
    CallM(a, u"InsertAt", {Value(int64_t(A(a)->Length() + 1)), Value(50)});
    EXPECT_EQ(Dump(a), "[10,20,30,35,40,50] len=6");
    EXPECT_EQ(Show(CallM(a, u"RemoveAt", {Value(1)}).value), "10");
    // With a count, RemoveAt returns nothing to show. [20,30,35,40,50] loses its first two items
    // here, and Pop then takes the 50.
    EXPECT_EQ(Show(CallM(a, u"RemoveAt", {Value(1), Value(2)}).value), "");
    EXPECT_EQ(Show(CallM(a, u"Pop").value), "50");
    EXPECT_EQ(Dump(a), "[35,40] len=2");
    // Raising Length adds unset items. Has answers 0 for them, and reading one shows as empty
    // text.
    EXPECT_EQ(SetM(a, u"Length", Value(4)).code, ExecResult::Ok);
    EXPECT_EQ(Dump(a), "[35,40,_,_] len=4");
    EXPECT_EQ(Show(CallM(a, u"Has", {Value(3)}).value), "0");
    EXPECT_EQ(Show(GetM(a, nullptr, {Value(3)}).value), "");
    // Delete returns the item but leaves a hole, so the length and the later indexes stay the
    // same; RemoveAt closes the gap.
    EXPECT_EQ(Show(CallM(a, u"Delete", {Value(1)}).value), "35");
    EXPECT_EQ(Dump(a), "[_,40,_,_] len=4");
    // Has answers 0 for an index that cannot be used, where a read would raise an IndexError.
    EXPECT_EQ(Show(CallM(a, u"Has", {Str(u"nonsense")}).value), "0");
    // Three items are appended to the four already there, hence a length of 7.
    CallM(a, u"置入", {Value(1), Value(2), Value(3)});
    EXPECT_EQ(Show(GetM(a, u"长度").value), "7");
    // A capacity below the length cuts the array down: only the first two of seven items stay.
    SetM(a, u"Capacity", Value(2));
    EXPECT_EQ(Dump(a), "[_,40] len=2");
    EXPECT_EQ(A(a)->Capacity(), 2u);
}

TEST_F(ObjectsArray, MemberErrors) {
    Value a = MakeArray({Value(1), Value(2)});
    Value empty = MakeArray({});
    struct Case {
        Value target;
        const char16_t* member;
        std::vector<Value> args;
        std::string error;
    } cases[] = {
        {empty, u"Pop", {}, "Error: Array is empty."},
        {a, u"RemoveAt", {Value(9)}, "TypeError: Parameter #1 invalid."},
        {a, u"RemoveAt", {Value(1), Value(9)}, "TypeError: Parameter #2 invalid."},
        {a, u"RemoveAt", {Value(1), Value(-1)}, "TypeError: Parameter #2 invalid."},
        {a, u"InsertAt", {Value(9), Value(1)}, "TypeError: Parameter #1 invalid."},
        {a, u"Delete", {Value(0)}, "TypeError: Parameter #1 invalid."},
        {a, u"Push", {}, "Error: Too few parameters passed to function."},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CallM(c.target, c.member, c.args).code, ExecResult::Fail) << Narrow(c.member);
        EXPECT_EQ(ErrorText(), c.error) << Narrow(c.member);
    }
    // 0x80000000 is one more than the largest signed 32-bit integer. A number out of range is a
    // ValueError, while text that is no number is a TypeError. Both properties apply the same
    // checks.
    struct SizeCase {
        Value v;
        std::string error;
    } sizes[] = {{Value(-1), "ValueError: Invalid value."},
                 {Value(int64_t(0x80000000)), "ValueError: Invalid value."},
                 {Str(u"many"), "TypeError: Expected a Number but got a String."}};
    for (auto& c : sizes) {
        for (const char16_t* prop : {u"Length", u"Capacity"}) {
            EXPECT_EQ(SetM(a, prop, c.v).code, ExecResult::Fail);
            EXPECT_EQ(ErrorText(), c.error) << Narrow(prop) << " " << Show(c.v);
        }
    }
    // A refused call must leave the array as it was, including RemoveAt with a valid position but
    // a bad count.
    EXPECT_EQ(Dump(a), "[1,2] len=2");
}

TEST_F(ObjectsArray, CapacityGrowsToTwiceOrToWhatIsNeeded) {
    Value b = MakeArray({});
    SetM(b, u"Capacity", Value(3));
    // Three items fit the requested capacity exactly, so nothing grows until the next push.
    CallM(b, u"Push", {Value(1), Value(2), Value(3)});
    EXPECT_EQ(A(b)->Capacity(), 3u);
    CallM(b, u"Push", {Value(4)});
    EXPECT_EQ(A(b)->Capacity(), 6u);
    // Four items plus 20 need 24 slots, more than twice the present 6, so the capacity becomes
    // exactly 24. The push before this needed 4, and doubling 3 to 6 won.
    std::vector<Value> many(20, Value(0));
    CallM(b, u"Push", many);
    EXPECT_EQ(A(b)->Capacity(), 24u);
}

TEST_F(ObjectsArray, CloneCopiesItemsOwnPropertiesAndCapacity) {
    Value a = MakeArray({Value(1), Value::Omitted(), Str(u"x")});
    A(a)->SetCapacity(10);
    A(a)->SetOwnValue(u"tag", Str(u"t"));
    Value c = CallM(a, u"Clone").value;
    ASSERT_TRUE(c.IsObject());
    EXPECT_EQ(Dump(c), "[1,_,x] len=3");
    EXPECT_EQ(A(c)->Capacity(), 10u);
    EXPECT_EQ(Show(GetM(c, u"tag").value), "t");
    // Writing to the clone must not show in the original, which proves that the two do not share
    // item storage.
    SetM(c, nullptr, Value(5), {Value(1)});
    EXPECT_EQ(Dump(a), "[1,_,x] len=3");
}

TEST_F(ObjectsArray, EnumeratesItemsAndIndexesIntoVariables) {
    Value a = MakeArray({Value(10), Value::Omitted(), Str(u"z")});
    for (int vars : {1, 2}) {
        Value en;
        ASSERT_EQ(GetEnumerator(a, vars, en), ExecResult::Ok);
        EXPECT_EQ(Narrow(en.object()->Type()), "Enumerator");
        Var k(u"k"), v(u"v");
        // With one variable the enumerator delivers the item; with two, the first gets the index
        // and the second the item. The first slot therefore points to v or k depending on vars.
        Value refs[2] = {Value::OfVariable(vars == 2 ? &k : &v), Value::OfVariable(&v)};
        Value* p[2] = {&refs[0], &refs[1]};
        std::string seen;
        for (;;) {
            bool more = false;
            ASSERT_EQ(EnumeratorNext(en, p, vars, more), ExecResult::Ok);
            if (!more) break;
            if (vars == 2) seen += Show(k.value) + "=";
            // A hole has to leave the variable unset. If the enumerator skipped the write, v would
            // still hold 10 from the step before.
            seen += v.IsUnset() ? std::string("unset") : Show(v.value);
            seen += ";";
        }
        EXPECT_EQ(seen, vars == 1 ? "10;unset;z;" : "1=10;2=unset;3=z;");
    }
}

TEST_F(ObjectsArray, ItemsAddedDuringEnumerationAreSeen) {
    Value a = MakeArray({Value(1)});
    Value en;
    ASSERT_EQ(GetEnumerator(a, 1, en), ExecResult::Ok);
    Var v(u"v");
    Value ref = Value::OfVariable(&v);
    Value* p[1] = {&ref};
    int count = 0;
    bool more = true;
    // The bound of 10 ends the loop even if the enumerator never reports the end.
    while (more && count < 10) {
        ASSERT_EQ(EnumeratorNext(en, p, 1, more), ExecResult::Ok);
        // Pushes happen after the first and second item only, adding 2 and 3, so the enumerator
        // must check the current length at each step to reach a count of 3.
        if (more && ++count < 3) CallM(a, u"Push", {Value(count + 1)});
    }
    EXPECT_EQ(count, 3);
}

}  // namespace tdw::test
