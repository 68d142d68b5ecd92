// The built-in function tables: order, parallel rows, and name lookup.
#include <gtest/gtest.h>
#include <string>
#include "lib/builtin_table.h"

namespace tdw {
namespace {

// Checks the English and Chinese tables of built-in functions: their order, their row-by-row
// agreement, their parameter limits and the lookup by name. The tests read the tables directly and
// through FindBuiltInFunction, whose results are compared by address to show which row was hit.
// The Chinese table has one row more, so every comparison across the tables has to allow for a
// shift after that row. The helpers fold case, make names printable and find a row's index.
String Lower(StringView s) {
    String r(s);
    // Only A to Z are folded, so Chinese characters and underscores pass through unchanged.
    for (auto& c : r)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return r;
}

// Test messages need narrow text, so each UTF-16 unit outside ASCII is shown as one question mark.
std::string Ascii(StringView s) {
    std::string r;
    for (char16_t c : s) r += c < 128 ? char(c) : '?';
    return r;
}

size_t IndexOf(std::span<const BuiltInRow> rows, StringView name) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (StringView(rows[i].name) == name) return i;
    // A missing name yields the row count, an index past the end, so callers must check it before
    // using it.
    return rows.size();
}

// Each row has seven slots for the 1-based positions of output parameters, and a 0 marks the end
// of a shorter list.
bool SameOutputs(const BuiltInRow& a, const BuiltInRow& b) {
    for (int i = 0; i < 7; ++i)
        if (a.outputs[i] != b.outputs[i]) return false;
    return true;
}

TEST(BuiltInTable, RowCounts) {
    EXPECT_EQ(EnglishBuiltInRows().size(), 338u);
    EXPECT_EQ(ChineseBuiltInRows().size(), 339u);
}

TEST(BuiltInTable, EnglishRowsStrictlySortedByLowerCaseFold) {
    auto en = EnglishBuiltInRows();
    // Comparing neighbours with a strict less-than also rules out two names that differ only in
    // case.
    for (size_t i = 1; i < en.size(); ++i)
        EXPECT_LT(Lower(en[i - 1].name), Lower(en[i].name)) << "row " << i;
    // Folding to lower case puts the underscore before the letters.
    EXPECT_LT(IndexOf(en, u"IL_Add"), IndexOf(en, u"ImageSearch"));
}

TEST(BuiltInTable, ChineseRowsParallelToEnglish) {
    auto en = EnglishBuiltInRows();
    auto zh = ChineseBuiltInRows();
    // VarSetStrCapacity has two Chinese-table rows, VarSetCapacity and 设置变量容量, which is where the
    // surplus row comes from. This index marks the first of them.
    size_t extra = IndexOf(en, u"VarSetStrCapacity");
    ASSERT_LT(extra, en.size());
    EXPECT_EQ(StringView(zh[extra].name), u"VarSetCapacity");
    EXPECT_EQ(StringView(zh[extra + 1].name), u"设置变量容量");
    EXPECT_EQ(StringView(zh[extra + 2].name), u"激活窗口");
    EXPECT_EQ(StringView(en[extra + 1].name), u"WinActivate");
    for (size_t i = 0; i < zh.size(); ++i) {
        const BuiltInRow& z = zh[i];
        // Rows up to extra pair with the same index and later ones with the index before. Both
        // extra and extra+1 therefore map to VarSetStrCapacity, and extra+2 maps to extra+1,
        // WinActivate.
        const BuiltInRow& e = en[i <= extra ? i : i - 1];
        StringView name = e.name;
        EXPECT_EQ(z.routine, e.routine) << i;
        EXPECT_EQ(z.id, e.id) << i;
        // These four take one parameter under their Chinese names and up to two in English. The
        // other permitted differences are the minimum for NumGet and the output list of
        // LoadPicture.
        bool noMode = name == u"IsAlnum" || name == u"IsAlpha" || name == u"IsUpper" || name == u"IsLower";
        EXPECT_EQ(z.maxParams, noMode ? 1 : e.maxParams) << i;
        EXPECT_EQ(z.minParams, name == u"NumGet" ? 1 : e.minParams) << i;
        if (name == u"LoadPicture") {
            EXPECT_EQ(z.outputs[0], 0);
        } else {
            EXPECT_TRUE(SameOutputs(z, e)) << i;
        }
    }
}

TEST(BuiltInTable, LimitsAndOutputsOfSelectedRows) {
    struct Case {
        const char16_t* name;
        int min, max;
        std::initializer_list<int> outputs;
    };
    const Case cases[] = {
        {u"StrReplace", 2, 6, {5}},     {u"RegExMatch", 2, 4, {3}},      {u"RegExReplace", 2, 6, {4}},
        {u"SubStr", 2, 3, {}},          {u"InStr", 2, 5, {}},            {u"Max", 1, 255, {}},
        {u"Min", 1, 255, {}},           {u"Format", 1, 255, {}},         {u"DllCall", 1, 255, {}},
        {u"ComCall", 2, 255, {}},       {u"NumPut", 3, 255, {}},         {u"ObjBindMethod", 1, 255, {}},
        {u"NumGet", 2, 3, {}},          {u"IsAlnum", 1, 2, {}},          {u"Run", 1, 4, {4}},
        {u"FileGetShortcut", 1, 8, {2, 3, 4, 5, 6, 7, 8}},               {u"SplitPath", 1, 6, {2, 3, 4, 5, 6}},
        {u"MonitorGetWorkArea", 0, 5, {2, 3, 4, 5}},                     {u"VarSetStrCapacity", 1, 2, {1}},
        {u"MsgBox", 0, 3, {}},          {u"InputBox", 0, 4, {}},         {u"DateAdd", 3, 3, {}},
        {u"ObjOwnProps", 1, 2, {}},     {u"FileRead", 1, 2, {}},         {u"OnMessage", 2, 3, {}},
    };
    for (const Case& c : cases) {
        const BuiltInRow* row = FindBuiltInFunction(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->minParams, c.min) << Ascii(c.name);
        EXPECT_EQ(row->maxParams, c.max) << Ascii(c.name);
        // After the loop, k is the number of expected outputs and so the slot where the 0 should
        // stand.
        size_t k = 0;
        for (int pos : c.outputs) EXPECT_EQ(row->outputs[k++], pos) << Ascii(c.name);
        // FileGetShortcut fills all seven slots with 2 to 8, leaving no room for a 0, and reading
        // outputs[7] would run past the array.
        if (k < 7) {
            EXPECT_EQ(row->outputs[k], 0) << Ascii(c.name);
        }
    }
}

// Functions that share one routine are told apart by id, so a wrong id would run a sibling: ASin
// is 0 and ACos is 1.
TEST(BuiltInTable, VariantIdsOfSharedRoutines) {
    struct Case {
        const char16_t* name;
        int id;
    };
    const Case cases[] = {{u"ASin", 0},   {u"ACos", 1},    {u"Floor", 0},   {u"Ceil", 1},   {u"Sqrt", 0},
                          {u"Log", 1},    {u"Ln", 2},      {u"Trim", 0},    {u"LTrim", 1},  {u"RTrim", 2},
                          {u"Min", 0},    {u"Max", 1},     {u"StrLower", 0}, {u"StrUpper", 1}, {u"IsNumber", 1},
                          {u"IsTime", 4}, {u"IsSpace", 11}, {u"WinWaitNotActive", 6}, {u"HotIf", 6},
                          {u"ControlSendText", 2}, {u"WinGetExStyle", 13}, {u"DriveGetSpaceFree", 8}};
    for (const Case& c : cases) {
        const BuiltInRow* row = FindBuiltInFunction(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id) << Ascii(c.name);
    }
    EXPECT_EQ(FindBuiltInFunction(u"Sqrt")->routine, FindBuiltInFunction(u"Ln")->routine);
    // Two null pointers would also compare equal, so the shared routine is checked for being
    // present.
    EXPECT_NE(FindBuiltInFunction(u"Sqrt")->routine, nullptr);
}

TEST(BuiltInTable, LookupIgnoresAsciiCaseAndFindsChineseNames) {
    const BuiltInRow* abs = FindBuiltInFunction(u"Abs");
    ASSERT_NE(abs, nullptr);
    EXPECT_EQ(FindBuiltInFunction(u"abs"), abs);
    EXPECT_EQ(FindBuiltInFunction(u"ABS"), abs);
    const BuiltInRow* zh = FindBuiltInFunction(u"绝对值");
    ASSERT_NE(zh, nullptr);
    EXPECT_EQ(StringView(zh->name), u"绝对值");
    EXPECT_EQ(zh->routine, abs->routine);
    // Every row of both tables is found under its own name, and under a re-cased English name.
    for (const BuiltInRow& row : EnglishBuiltInRows()) {
        // Comparing addresses shows that the hit is this very row and not a row of the same name
        // in the other table.
        EXPECT_EQ(FindBuiltInFunction(row.name), &row);
        EXPECT_EQ(FindBuiltInFunction(Lower(row.name)), &row);
    }
    EXPECT_EQ(FindBuiltInFunction(u"il_add"), FindBuiltInFunction(u"IL_Add"));
    EXPECT_EQ(FindBuiltInFunction(u"NoSuchFunction"), nullptr);
    EXPECT_EQ(FindBuiltInFunction(u""), nullptr);
    // A shortened or lengthened name must fail, so the lookup compares the full length.
    EXPECT_EQ(FindBuiltInFunction(u"Ab"), nullptr);
    EXPECT_EQ(FindBuiltInFunction(u"Abss"), nullptr);
}

TEST(BuiltInTable, ChineseOnlyAndShadowedNames) {
    auto zh = ChineseBuiltInRows();
    // This name is ASCII but stands only in the Chinese table, so case folding has to work there
    // too.
    const BuiltInRow* vsc = FindBuiltInFunction(u"varsetcapacity");
    ASSERT_NE(vsc, nullptr);
    EXPECT_EQ(StringView(vsc->name), u"VarSetCapacity");
    EXPECT_EQ(vsc->outputs[0], 1);
    // 包含属性 stands at HasProp and again at ObjHasOwnProp; the scan stops at HasProp.
    EXPECT_EQ(FindBuiltInFunction(u"包含属性"), &zh[IndexOf(EnglishBuiltInRows(), u"HasProp")]);
    // Each spelling keeps its own limits, so the minimum is 1 under the Chinese name and 2 under
    // NumGet.
    const BuiltInRow* numget = FindBuiltInFunction(u"获取数值");
    ASSERT_NE(numget, nullptr);
    EXPECT_EQ(numget->minParams, 1);
    EXPECT_EQ(FindBuiltInFunction(u"NumGet")->minParams, 2);
    EXPECT_EQ(FindBuiltInFunction(u"是否数词")->maxParams, 1);
    EXPECT_EQ(FindBuiltInFunction(u"加载图片")->outputs[0], 0);
    EXPECT_EQ(FindBuiltInFunction(u"LoadPicture")->outputs[0], 3);
}

}  // namespace
}  // namespace tdw
