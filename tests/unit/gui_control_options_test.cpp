// Control options of the Gui: the position language, automatic layout, option words and
// the control type and event tables.
#include <gtest/gtest.h>
#include <vector>

#include "gui/control_options_parse.h"
#include "gui/control_types_parse.h"
#include "gui/position_parse.h"

using namespace tdw;
using namespace tdw::gui;

namespace {

// Checks how option text for a control becomes a ControlOptions record, and how its position part
// becomes pixels against a running LayoutState. Text goes through Parse, which collects rejected
// words; Place then resolves a Button's position, and RecordControl writes a placed control back
// so that the next one is laid out from it. The layout must therefore be updated after one control
// is resolved and before the next. Many words are tried in an English and a Chinese spelling. The
// last test covers the lookup tables for control types and events.
ControlOptions Parse(CtrlType t, StringView text, std::vector<String>* bad = nullptr) {
    ControlOptions o;
    // The defaults must be in place before parsing because option words change single bits of
    // them. After E0x20 on an Edit, exStyle is expected to hold kExClientEdge as well as 0x20, and
    // the former comes from here.
    DefaultControlStyles(t, o.style, o.exStyle, o.lvExStyle);
    ParseControlOptions(t, text, o, [&](OptionError e, StringView w) {
        // A NotSupported word gets a leading "!", so one list carries both the word and the kind
        // of error. Returning true makes the parser go on to the next word.
        if (bad) bad->push_back(String(e == OptionError::NotSupported ? u"!" : u"") + String(w));
        return true;
    });
    return o;
}

// Leaves L as it is, so a test that places several controls has to call RecordControl itself. The
// 0 is the extra vertical gap.
void Place(StringView text, const LayoutState& L, int& x, int& y) {
    ControlOptions o = Parse(CtrlType::Button, text);
    ResolvePosition(o.pos, L, 0, x, y);
}

// The expected values below build on two derived edges: the previous control ends at 20+100=120 on
// the right and 30+40=70 at the bottom.
LayoutState SampleLayout() {
    // Margins 10/6; a previous control at (20,30) 100×40; everything spans to (300, 200);
    // the section starts at (50,60) and reaches (150,120).
    LayoutState L;
    L.hasPrev = true;
    L.prevX = 20, L.prevY = 30, L.prevW = 100, L.prevH = 40;
    L.maxRight = 300, L.maxBottom = 200;
    L.sectionX = 50, L.sectionY = 60, L.sectionMaxRight = 150, L.sectionMaxBottom = 120;
    L.marginX = 10, L.marginY = 6;
    return L;
}

struct PlaceCase {
    const char16_t* options;
    int x, y;
};

// When only one axis is given, its form decides the other. An absolute or margin x goes below
// everything (200+6=206), a section x below the section (120+6=126), and x+ keeps the row at y 30.
// The y forms mirror this with columns at 300+10=310 and 150+10=160. With both given, as in xp+3
// y+0, each resolves by itself: 20+3=23 and 70+0=70.
TEST(GuiPosition, EveryFormInBothLanguages) {
    const PlaceCase cases[] = {
        {u"", 20, 76},               // below the previous control
        {u"x5", 5, 206},             // below everything
        {u"横5", 5, 206},
        {u"x+10", 130, 30},          // right of the previous one, same row
        {u"横+10", 130, 30},
        {u"x+m", 130, 30},
        {u"x+m5", 135, 30},
        {u"横+边5", 135, 30},
        {u"xm", 10, 206},
        {u"横边", 10, 206},
        {u"xm7", 17, 206},
        {u"xp", 20, 76},             // same x, below the previous one when n is 0
        {u"xp5", 25, 30},            // same row otherwise
        {u"横上5", 25, 30},
        {u"xs", 50, 126},
        {u"xs3", 53, 126},
        {u"y9", 310, 9},             // right of everything
        {u"纵9", 310, 9},
        {u"y+4", 20, 74},
        {u"ym", 310, 6},
        {u"yp", 130, 30},
        {u"yp2", 20, 32},
        {u"ys", 160, 60},
        {u"x1 y2", 1, 2},
        {u"xp+3 y+0", 23, 70},
        {u"X-4 Y-5", -4, -5},
    };
    LayoutState L = SampleLayout();
    for (const auto& c : cases) {
        // No case expects -999, so a coordinate that was never written shows up as a mismatch.
        int x = -999, y = -999;
        Place(c.options, L, x, y);
        // Subtraction binds tighter than <<, so the message prints the index of the failing case.
        EXPECT_EQ(x, c.x) << "x for case " << &c - cases;
        EXPECT_EQ(y, c.y) << "y for case " << &c - cases;
    }
}

// Feeding each placed rectangle back through RecordControl is what makes the row advance. The
// first button has no predecessor and lands at 15+10=25, then come 25+80+10=115 and 115+80+10=205.
TEST(GuiPosition, ButtonRowThenListBelowAtTheMargin) {
    // Three "x+10" buttons 80×30 then "xm r20 w666": the viewer's layout.
    LayoutState L;
    L.marginX = 15, L.marginY = 9;
    L.sectionX = 15, L.sectionY = 9;
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        int x, y;
        Place(u"横+10", L, x, y);
        EXPECT_EQ(y, 9);
        xs.push_back(x);
        RecordControl(L, x, y, 80, 30, false);
    }
    EXPECT_EQ(xs, (std::vector<int>{25, 115, 205}));
    // The margin form drops below everything recorded so far: 9+30+9=48. The row count is only
    // stored, so ResolveHeight yields no value for it.
    ControlOptions lv = Parse(CtrlType::ListView, u"横边 行20 宽666");
    int x, y;
    ResolvePosition(lv.pos, L, 0, x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 48);
    EXPECT_EQ(ResolveWidth(lv.pos, L), 666);
    EXPECT_FALSE(ResolveHeight(lv.pos, L));
    EXPECT_DOUBLE_EQ(*lv.pos.rows, 20.0);
}

TEST(GuiPosition, FirstControlSitsAtTheMarginsAndSizesFollowThePrevious) {
    LayoutState L;
    L.marginX = 8, L.marginY = 5;
    int x, y;
    Place(u"", L, x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 5);
    ControlOptions t = Parse(CtrlType::Text, u"");
    // The third argument is added to the usual gap below the previous control: 30+40+6+8=84.
    ResolvePosition(t.pos, SampleLayout(), 8, x, y);
    EXPECT_EQ(y, 84);  // a Text after a Text gets 8 more
    LayoutState P = SampleLayout();
    // wp and hp start from the previous size, giving 100+5=105 and 40-10=30. The explicit height
    // applies even though r2.5 is present too.
    ControlOptions o = Parse(CtrlType::Button, u"wp+5 hp-10 r2.5");
    EXPECT_EQ(ResolveWidth(o.pos, P), 105);
    EXPECT_EQ(ResolveHeight(o.pos, P), 30);
    ControlOptions z = Parse(CtrlType::Button, u"宽上 高20");
    EXPECT_EQ(ResolveWidth(z.pos, P), 100);
    EXPECT_EQ(ResolveHeight(z.pos, P), 20);
}

TEST(GuiPosition, DpiScalingAndSections) {
    ControlOptions o = Parse(CtrlType::Button, u"x100 y-10 w50 h33");
    // 144 dpi is 1.5 times the base of 96, so negative offsets scale as well: -10 becomes -15.
    ScalePositionSpec(o.pos, 144);
    EXPECT_EQ(o.pos.x.n, 150);
    EXPECT_EQ(o.pos.y.n, -15);
    EXPECT_EQ(*o.pos.w, 75);
    EXPECT_EQ(*o.pos.h, 50);  // 49.5 rounds up
    LayoutState L = SampleLayout();
    // The final true starts a new section at this control and discards the old extents, so the
    // section bottom is 10+20=30 although it was 120 before. The overall right edge moves from 300
    // to 400+20=420.
    RecordControl(L, 400, 10, 20, 20, true);
    EXPECT_EQ(L.sectionX, 400);
    EXPECT_EQ(L.sectionMaxBottom, 30);
    EXPECT_EQ(L.maxRight, 420);
    // Without a new section the control stretches the current one, to 400+50=450 and 40+20=60.
    RecordControl(L, 400, 40, 50, 20, false);
    EXPECT_EQ(L.sectionMaxRight, 450);
    EXPECT_EQ(L.sectionMaxBottom, 60);
}

TEST(GuiControlOptions, NamesColoursAndCommonWords) {
    std::vector<String> bad;
    // Short prefixes such as v, c, t and E take the rest of the word as their value. A second t
    // word adds a tab stop and does not replace the first.
    ControlOptions o = Parse(CtrlType::Edit, u"vUser cRed -Tabstop Disabled Hidden Section Limit10 Password t8 t16 E0x20", &bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(*o.name, u"User");
    EXPECT_EQ(FormatColourHex(o.textColour->bgr), u"FF0000");
    EXPECT_EQ(o.style & cs::kTabStop, 0u);
    EXPECT_NE(o.style & cs::kDisabled, 0u);
    EXPECT_EQ(o.style & cs::kVisible, 0u);
    EXPECT_TRUE(o.section);
    EXPECT_EQ(o.limit, 10);
    EXPECT_EQ(o.passwordChar, char16_t(0x25CF));
    EXPECT_EQ(o.tabStops, (std::vector<int>{8, 16}));
    EXPECT_EQ(o.exStyle, cs::kExClientEdge | 0x20u);
    // A trailing 0 or 1 switches a flag word off or on, so 禁用0 leaves the control enabled while
    // 隐藏1 clears the visible bit.
    ControlOptions z = Parse(CtrlType::Edit, u"名用户 色Blue 禁用0 隐藏1 多选 只读 数字", &bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(*z.name, u"用户");
    EXPECT_EQ(z.style & cs::kDisabled, 0u);
    EXPECT_EQ(z.style & cs::kVisible, 0u);
    EXPECT_NE(z.style & cs::kESMultiLine, 0u);
    EXPECT_NE(z.style & cs::kESReadOnly, 0u);
    EXPECT_NE(z.style & cs::kESNumber, 0u);
    // A minus undoes a word: -c asks for the default colour, -Limit is recorded as -1 and
    // -Password as character 0.
    ControlOptions c = Parse(CtrlType::Edit, u"-c -Limit -Password");
    EXPECT_TRUE(c.textColour->isDefault);
    EXPECT_EQ(c.limit, -1);
    EXPECT_NE(c.style & cs::kESAutoHScroll, 0u);
    // Limit without a number stores no limit and clears the auto-scroll bit instead, whereas
    // -Limit leaves that bit set.
    ControlOptions vis = Parse(CtrlType::Edit, u"Limit");
    EXPECT_FALSE(vis.limit);
    EXPECT_EQ(vis.style & cs::kESAutoHScroll, 0u);  // limited to the visible width
    EXPECT_EQ(c.passwordChar, char16_t(0));
}

TEST(GuiControlOptions, TypeSpecificMeanings) {
    // The value -1 means the third state, so the button type has to become the three-state one as
    // well.
    ControlOptions cb = Parse(CtrlType::CheckBox, u"Checked-1");
    EXPECT_EQ(cb.checked, -1);
    EXPECT_EQ(cb.style & cs::kBSTypeMask, cs::kBSAuto3State);
    EXPECT_EQ(Parse(CtrlType::CheckBox, u"选中0").checked, 0);
    EXPECT_EQ(Parse(CtrlType::Radio, u"Checked").checked, 1);
    // The same word can mean different things per type: Checked here sets an extended style and
    // leaves the checked field empty. -Hdr and -Multi take a feature away by setting the bit that
    // forbids it.
    ControlOptions lv = Parse(CtrlType::ListView, u"Checked Grid -Hdr NoSortHdr LV0x100 -Multi SortDesc Count500 ImageList7");
    EXPECT_EQ(lv.lvExStyle & (cs::kLVSExCheckBoxes | cs::kLVSExGridLines | 0x100u),
              cs::kLVSExCheckBoxes | cs::kLVSExGridLines | 0x100u);
    EXPECT_NE(lv.style & cs::kLVSNoColumnHeader, 0u);
    EXPECT_NE(lv.style & cs::kLVSNoSortHeader, 0u);
    EXPECT_NE(lv.style & cs::kLVSSingleSel, 0u);
    EXPECT_TRUE(lv.sortDesc);
    EXPECT_EQ(lv.count, 500);
    EXPECT_EQ(lv.imageList, 7);
    EXPECT_FALSE(lv.checked);
    EXPECT_EQ(Parse(CtrlType::ListView, u"Icon").view, LvView::Icon);
    EXPECT_EQ(Parse(CtrlType::ListView, u"图标小").view, LvView::SmallIcon);
    EXPECT_EQ(Parse(CtrlType::ListView, u"列表").view, LvView::List);
    // With a number attached, the word no longer picks the List view; its value goes into the
    // extended list view style.
    EXPECT_NE(Parse(CtrlType::ListView, u"列表0x1").lvExStyle & 1u, 0u);
    EXPECT_EQ(Parse(CtrlType::Pic, u"Icon3").icon, 3);
    // In Range-10-20 the first minus is a sign and the second a separator, giving -10 and 20.
    ControlOptions sl = Parse(CtrlType::Slider, u"Range-10-20 Invert TickInterval5 Vertical ToolTip左");
    EXPECT_EQ(sl.rangeMin, -10);
    EXPECT_EQ(sl.rangeMax, 20);
    EXPECT_NE(sl.style & cs::kTBSReversed, 0u);
    EXPECT_EQ(sl.tickInterval, 5);
    EXPECT_NE(sl.style & cs::kTBSVert, 0u);
    EXPECT_EQ(sl.toolTipSide, 1);
    ControlOptions bud = Parse(CtrlType::Slider, u"Buddy1Left Buddy2Right");
    EXPECT_EQ(*bud.buddy1, u"Left");
    EXPECT_EQ(*bud.buddy2, u"Right");
    EXPECT_EQ(Parse(CtrlType::DDL, u"Choose2").choose, 2);
    // Choose2 on a DDL gives a number, but for a DateTime the rest of the word is kept as text.
    EXPECT_EQ(*Parse(CtrlType::DateTime, u"ChooseNone").chooseText, u"None");
    EXPECT_EQ(Parse(CtrlType::Button, u"Default").style & cs::kBSTypeMask, cs::kBSDefPush);
    EXPECT_EQ(Parse(CtrlType::Button, u"Center").style & cs::kBSCenter, cs::kBSCenter);
    EXPECT_EQ(Parse(CtrlType::Text, u"右对齐").style & 3u, cs::kSSRight);
    ControlOptions bg = Parse(CtrlType::Text, u"BackgroundTrans");
    EXPECT_TRUE(bg.backgroundTrans);
    EXPECT_EQ(FormatColourHex(Parse(CtrlType::Text, u"背景Red").background->bgr), u"FF0000");
    EXPECT_TRUE(Parse(CtrlType::Text, u"-Background").background->isDefault);
    EXPECT_EQ(*Parse(CtrlType::Custom, u"ClassMyClass").className, u"MyClass");
}

TEST(GuiControlOptions, ErrorsNameTheWordAsWritten) {
    std::vector<String> bad;
    // Words are reported in text order with their sign kept, as +xq shows. The bare number 0x10 is
    // accepted and so is absent from the list, while w and Range fail for want of a number.
    Parse(CtrlType::Button, u"Bogus +xq w ChooseX cZZ Range 0x10 BackgroundNope", &bad);
    EXPECT_EQ(bad, (std::vector<String>{u"Bogus", u"+xq", u"w", u"ChooseX", u"cZZ", u"Range", u"BackgroundNope"}));
    bad.clear();
    Parse(CtrlType::UpDown, u"BackgroundRed", &bad);
    EXPECT_EQ(bad, (std::vector<String>{u"!BackgroundRed"}));
    // A stop request ends parsing at that word.
    ControlOptions o;
    // The callback's false becomes the parser's own result, and the vName that follows must not be
    // applied.
    EXPECT_FALSE(ParseControlOptions(CtrlType::Button, u"Bogus vName", o, [](OptionError, StringView) { return false; }));
    EXPECT_FALSE(o.name);
}

TEST(GuiControlTypes, NamesClassesAndEvents) {
    EXPECT_EQ(FindControlType(u"button"), CtrlType::Button);
    EXPECT_EQ(FindControlType(u"按钮"), CtrlType::Button);
    EXPECT_EQ(FindControlType(u"DropDownList"), CtrlType::DDL);
    EXPECT_EQ(FindControlType(u"picture"), CtrlType::Pic);
    EXPECT_EQ(FindControlType(u"选项卡"), CtrlType::Tab3);
    EXPECT_EQ(FindControlType(u"Tab2"), CtrlType::Tab2);
    EXPECT_EQ(FindControlType(u"Widget"), CtrlType::None);
    EXPECT_EQ(String(TypeInfo(CtrlType::ListView).windowClass), u"SysListView32");
    EXPECT_TRUE(TakesItemArray(CtrlType::Tab3));
    EXPECT_FALSE(TakesItemArray(CtrlType::Edit));
    EXPECT_EQ(FindEventName(u"click"), GuiEvent::Click);
    EXPECT_EQ(FindEventName(u"双击"), GuiEvent::DoubleClick);
    EXPECT_EQ(FindEventName(u"关闭"), GuiEvent::Close);
    // Names must match as a whole, so a longer word that begins with a known event is rejected.
    EXPECT_EQ(FindEventName(u"Clicked"), GuiEvent::None);
    EXPECT_TRUE(IsGuiLevelEvent(GuiEvent::ContextMenu));
    EXPECT_FALSE(IsGuiLevelEvent(GuiEvent::Change));
    EXPECT_FALSE(ControlAcceptsEvent(CtrlType::Button, GuiEvent::Change));
    EXPECT_TRUE(ControlAcceptsEvent(CtrlType::Button, GuiEvent::ContextMenu));
    EXPECT_TRUE(ControlAcceptsEvent(CtrlType::ListView, GuiEvent::ColClick));
    EXPECT_FALSE(ControlAcceptsEvent(CtrlType::GroupBox, GuiEvent::Click));
    // The parameter count depends on type and event together: ItemSelect has 3 for a ListView but
    // 2 for a TreeView, and ContextMenu has 5 for a Button but 6 under the None type.
    EXPECT_EQ(EventParamCount(CtrlType::ListView, GuiEvent::ItemSelect), 3);
    EXPECT_EQ(EventParamCount(CtrlType::TreeView, GuiEvent::ItemSelect), 2);
    EXPECT_EQ(EventParamCount(CtrlType::Button, GuiEvent::ContextMenu), 5);
    EXPECT_EQ(EventParamCount(CtrlType::None, GuiEvent::ContextMenu), 6);
    EXPECT_EQ(EventParamCount(CtrlType::Link, GuiEvent::Click), 3);
    EXPECT_EQ(EventParamCount(CtrlType::None, GuiEvent::Size), 4);
}

}  // namespace
