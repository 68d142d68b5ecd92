// The memory budget: growth points fail as a full heap would once a run passes it, and the
// failure reaches the script as MemoryError "Out of memory." with the object left as it was.
#include <new>

#include "exec/memory_budget.h"
#include "lib/builtin_table.h"
#include "objects/array.h"
#include "objects/buffer_object.h"
#include "objects/map.h"
#include "objects_support.h"

namespace tdw::test {

namespace {

size_t g_fakeInUse = 0;
size_t FakeInUse() { return g_fakeInUse; }

class MemoryBudget : public ObjectsTest {
protected:
    void TearDown() override {
        ClearMemoryBudget();
        ObjectsTest::TearDown();
    }
};

bool Fails(size_t bytes) {
    try {
        CheckAllocation(bytes);
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

}  // namespace

TEST_F(MemoryBudget, CheckCountsWhatIsInUse) {
    EXPECT_FALSE(Fails(size_t(1) << 40)) << "no budget: nothing is refused";
    struct Case {
        size_t limit, inUse, bytes;
        bool fails;
    } cases[] = {
        {1000, 0, 1000, false}, {1000, 0, 1001, true},  {1000, 900, 100, false},
        {1000, 900, 101, true}, {1000, 1200, 0, true},  {1000, 0, ~size_t(0), true},
    };
    for (const Case& c : cases) {
        g_fakeInUse = c.inUse;
        SetMemoryBudget(c.limit, FakeInUse);
        EXPECT_EQ(Fails(c.bytes), c.fails) << c.limit << " " << c.inUse << " " << c.bytes;
    }
    ClearMemoryBudget();
    EXPECT_FALSE(Fails(size_t(1) << 40));
}

TEST_F(MemoryBudget, ReserveLetsTheErrorBeMade) {
    g_fakeInUse = 2000;
    SetMemoryBudget(1000, FakeInUse);
    EXPECT_TRUE(Fails(1));
    {
        MemoryReserve reserve;
        EXPECT_FALSE(Fails(1));
    }
    EXPECT_TRUE(Fails(1));
}

TEST_F(MemoryBudget, TextPastTheBudgetIsAFailedAllocation) {
    g_fakeInUse = 0;
    SetMemoryBudget(4096, FakeInUse);
    EXPECT_NO_THROW(Value(String(1000, u'x')));
    EXPECT_THROW(Value(String(3000, u'x')), std::bad_alloc);
    ClearMemoryBudget();
    EXPECT_THROW(TextBlock::Make(u"", size_t(0x7FFFFFFF)), std::bad_alloc) << "longer than a 32-bit length";
}

TEST_F(MemoryBudget, MembersRaiseMemoryErrorAndKeepTheObject) {
    g_fakeInUse = 0;
    SetMemoryBudget(1 << 20, FakeInUse);
    Value a = Obj(new Array());
    static_cast<Array*>(a.object())->AppendValue(Value(7));
    Outcome r = SetM(a, u"Capacity", Value(int64_t(1) << 24));
    EXPECT_EQ(r.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "MemoryError: Out of memory.");
    EXPECT_EQ(static_cast<Array*>(a.object())->Length(), 1u);
    EXPECT_EQ(Show(static_cast<Array*>(a.object())->At(0)), "7");

    Value m = Obj(new Map());
    EXPECT_EQ(SetM(m, nullptr, Value(1), {Str(u"k")}).code, ExecResult::Ok);
    r = SetM(m, u"Capacity", Value(int64_t(1) << 24));
    EXPECT_EQ(r.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "MemoryError: Out of memory.");
    EXPECT_EQ(Show(GetM(m, nullptr, {Str(u"k")}).value), "1");
    EXPECT_EQ(Show(GetM(m, u"Count").value), "1");

    Value b = Obj(new BufferObject());
    r = SetM(b, u"Size", Value(int64_t(2) << 20));
    EXPECT_EQ(r.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "MemoryError: Out of memory.");
    EXPECT_EQ(Show(GetM(b, u"Size").value), "0");
    r = SetM(b, u"Size", Value(int64_t(1000)));
    EXPECT_EQ(r.code, ExecResult::Ok) << "a size within the budget still works";
}

TEST_F(MemoryBudget, BuiltInFunctionsRaiseMemoryError) {
    g_fakeInUse = 0;
    SetMemoryBudget(1 << 20, FakeInUse);
    const BuiltInRow* row = FindBuiltInFunction(u"StrReplace");
    ASSERT_TRUE(row);
    Value fn = Obj(NewBuiltInFunc(*row));
    Value haystack(String(1000, u'a'));
    Outcome r = CallM(fn, nullptr, {haystack, Str(u"a"), Value(String(1000, u'b'))});
    EXPECT_EQ(r.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "MemoryError: Out of memory.");
    r = CallM(fn, nullptr, {haystack, Str(u"a"), Str(u"bb")});
    EXPECT_EQ(r.code, ExecResult::Ok);
    EXPECT_EQ(ValueText(r.value).size(), 2000u);
}

}  // namespace tdw::test
