// The callback list stays consistent while a walk is in progress: entries removed or added
// by a callback are neither run twice nor skipped wrongly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/callback_list.h"
#include "app_test_support.h"

using tdw::app::CallbackList;
using tdw::test::TestCallback;

namespace {

// Six callbacks and a list that refers to them by index, so the order of a list or of a walk can
// be written as a string of digits. The callbacks are declared before the list, so the list is
// destroyed first and can still drop its references to them.
struct Fixture {
    TestCallback cb[6];
    CallbackList list;
    explicit Fixture(int n) {
        for (int i = 0; i < n; ++i) Append(i);
    }
    void Append(int i) {
        CallbackList::Entry e;
        e.callback = &cb[i];
        list.Append(e);
    }
    void Prepend(int i) {
        CallbackList::Entry e;
        e.callback = &cb[i];
        list.Insert(0, e);
    }
    // A pointer that is not one of the six gives -1, which the callers turn into '/' ('0' - 1), so
    // a wrong entry shows up as a failed string comparison.
    int IndexOf(tdw::IObject* p) const {
        for (int i = 0; i < 6; ++i)
            if (p == &cb[i]) return i;
        return -1;
    }
    // Callback i must be in the list: Find answers -1 for a missing one, and the cast would make
    // that a huge index.
    void Remove(int i) { list.Remove(size_t(list.Find(&cb[i]))); }
    // Walks the list; `act` runs when visiting entry `at`. Returns the visit order.
    std::string Walk(int at, const std::function<void()>& act) {
        std::string order;
        CallbackList::Walk walk(list);
        while (walk.Next()) {
            CallbackList::Entry* e = walk.Current();
            if (!e) continue;
            // The digit is recorded before `act` runs, because `act` may remove this very entry; a
            // callback that removes itself still counts as visited.
            int i = IndexOf(e->callback);
            order += char('0' + i);
            if (i == at) act();
        }
        return order;
    }
};

}  // namespace

TEST(AppCallbackList, ChangesDuringAWalk) {
    struct Case {
        const char* what;
        int at;
        std::function<void(Fixture&)> act;
        const char* order;
        const char* after;
    };
    // `order` is what the walk visits and `after` is what the list holds at the end. Removing 1
    // and 2 while at 1 gives "013": the walk goes on with 3, not past it. An entry put in front
    // lands behind the walk, and one appended during the last visit is not reached either, so 4
    // shows only in `after`.
    const Case cases[] = {
        {"nothing", 0, [](Fixture&) {}, "0123", "0123"},
        {"current removes itself", 1, [](Fixture& f) { f.Remove(1); }, "0123", "023"},
        {"removes a later entry", 1, [](Fixture& f) { f.Remove(3); }, "012", "012"},
        {"removes an earlier entry", 2, [](Fixture& f) { f.Remove(0); }, "0123", "123"},
        {"removes itself and the next", 1, [](Fixture& f) { f.Remove(1); f.Remove(2); }, "013", "03"},
        {"inserts in front", 1, [](Fixture& f) { f.Prepend(4); }, "0123", "40123"},
        {"appends", 3, [](Fixture& f) { f.Append(4); }, "0123", "01234"},
        {"clears the list", 0, [](Fixture& f) { f.list.Clear(); }, "0", ""},
    };
    for (const Case& c : cases) {
        Fixture f(4);
        EXPECT_EQ(f.Walk(c.at, [&] { c.act(f); }), c.order) << c.what;
        std::string after;
        for (size_t i = 0; i < f.list.size(); ++i) after += char('0' + f.IndexOf(f.list.at(i).callback));
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST(AppCallbackList, CurrentIsNullAfterItsEntryIsRemoved) {
    Fixture f(3);
    CallbackList::Walk walk(f.list);
    ASSERT_TRUE(walk.Next());
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.Current()->callback, &f.cb[1]);
    f.Prepend(4);  // shifts entry 1 to index 2: the walk follows it
    EXPECT_EQ(walk.Current()->callback, &f.cb[1]);
    // The list is now 4, 0, 2. The walk stands between 0 and 2 with no current entry, so the
    // following Next must land on 2 instead of stepping over it.
    f.Remove(1);
    EXPECT_EQ(walk.Current(), nullptr);
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.Current()->callback, &f.cb[2]);
    EXPECT_FALSE(walk.Next());
}

TEST(AppCallbackList, NestedWalksAreAdjustedTogether) {
    Fixture f(4);
    std::string outer, inner;
    CallbackList::Walk w1(f.list);
    while (w1.Next()) {
        int i = f.IndexOf(w1.Current()->callback);
        outer += char('0' + i);
        if (i == 1) {
            CallbackList::Walk w2(f.list);
            while (w2.Next()) {
                CallbackList::Entry* e = w2.Current();
                if (!e) continue;
                int j = f.IndexOf(e->callback);
                inner += char('0' + j);
                // Both walks are at different places when 2 goes: the inner one is on it and
                // continues to 3, while the outer one is still on 1 and must find 3 next, hence
                // "013".
                if (j == 2) f.Remove(2);
            }
        }
    }
    EXPECT_EQ(inner, "0123");
    EXPECT_EQ(outer, "013");
}

TEST(AppCallbackList, HoldsOneReferencePerEntry) {
    TestCallback cb;
    ASSERT_EQ(cb.RefCount(), 1u);
    {
        CallbackList list;
        CallbackList::Entry e;
        e.callback = &cb;
        list.Append(e);
        e.message = 7;
        list.Append(e);
        EXPECT_EQ(cb.RefCount(), 3u);
        // Index 1, not 0, shows that the first entry kept its own message when `e` was changed and
        // appended again.
        EXPECT_EQ(list.Find(&cb, 7), 1);
        EXPECT_EQ(list.Find(&cb, 8), -1);
        list.Remove(0);
        EXPECT_EQ(cb.RefCount(), 2u);
    }
    EXPECT_EQ(cb.RefCount(), 1u);
    EXPECT_FALSE(cb.deleted);
}
