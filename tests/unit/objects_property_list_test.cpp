// Own-property list: ordering, ASCII-only case folding, capacity growth.
#include "objects/property_list.h"
#include "objects_support.h"

namespace tdw::test {

TEST(ObjectsPropertyList, OrdersByFoldedNameAndFoldsAsciiOnly) {
    PropertyList list;
    for (const char16_t* name : {u"beta", u"Alpha", u"alpha", u"_x", u"Zed", u"中文", u"ä", u"Ä", u"a"}) {
        bool found;
        // Find sets `found` and, when the name is absent, returns where it belongs, so inserting
        // at that index keeps the list sorted. "Alpha" comes before "alpha" in the input, so the
        // first spelling is the one kept.
        size_t pos = list.Find(name, found);
        if (!found) list.InsertAt(pos, name);
    }
    // "Alpha"/"alpha" are one entry; "ä" and "Ä" stay distinct.
    std::vector<std::string> order;
    for (size_t i = 0; i < list.Count(); ++i) order.push_back(Narrow(list.At(i).name));
    // `_` (0x5F) lies between `Z` (0x5A) and `a` (0x61), so "_x" leads because letters fold to
    // lower case; folding to upper case would put it after "Zed".
    EXPECT_EQ(order, (std::vector<std::string>{"_x", "a", "Alpha", "beta", "Zed", "Ä", "ä", "中文"}));

    struct Case {
        const char16_t* probe;
        bool found;
    } cases[] = {{u"ALPHA", true}, {u"zed", true}, {u"ZED", true}, {u"Ä", true}, {u"中文", true}, {u"alph", false},
                 {u"", false}};
    for (auto& c : cases) {
        bool found;
        list.Find(c.probe, found);
        EXPECT_EQ(found, c.found) << Narrow(c.probe);
    }
}

TEST(ObjectsPropertyList, GrowsByDoublingFromFourAndHonoursExplicitCapacity) {
    PropertyList list;
    EXPECT_EQ(list.Capacity(), 0u);
    std::vector<size_t> caps;
    for (int i = 0; i < 9; ++i) {
        String name = u"p" + FormatInteger(i);
        bool found;
        list.InsertAt(list.Find(name, found), name);
        caps.push_back(list.Capacity());
    }
    // The fifth insert finds 4 slots full and goes to 8; the ninth goes from 8 to 16.
    EXPECT_EQ(caps, (std::vector<size_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    // The request is raised to the count of 9, and the spare slots up to 16 are given up.
    list.SetCapacity(3);  // never below the count
    EXPECT_EQ(list.Capacity(), 9u);
    list.SetCapacity(40);
    EXPECT_EQ(list.Capacity(), 40u);
    EXPECT_EQ(list.Count(), 9u);
    EXPECT_EQ(Narrow(list.At(0).name), "p0");
}

}  // namespace tdw::test
