// The Gui option languages: window options, Show options, fonts and colours.
#include <gtest/gtest.h>
#include <vector>

#include "gui/colour_parse.h"
#include "gui/font_options_parse.h"
#include "gui/option_words_parse.h"
#include "gui/show_options_parse.h"
#include "gui/window_options_parse.h"

using namespace tdw;
using namespace tdw::gui;

namespace {

// Checks the small languages that set up a window: numbers, colours, window styles, Show options
// and fonts. Number and colour parsing come first because the other option words embed such
// values. The window, Show and font parsers report a bad word through a callback whose result says
// whether to go on, and the tests gather those words to compare them in order. Window options take
// two steps, since a parsed option only changes the styles once ApplyWindowStyleBits is called.
TEST(GuiOptionNumbers, DecimalHexSignsAndJunk) {
    EXPECT_EQ(ParseOptionInteger(u"12"), 12);
    EXPECT_EQ(ParseOptionInteger(u"-7"), -7);
    EXPECT_EQ(ParseOptionInteger(u"0x1F"), 31);
    EXPECT_EQ(ParseOptionInteger(u"+3"), 3);
    EXPECT_FALSE(ParseOptionInteger(u""));
    // A prefix without digits is not a number, and neither are digits followed by other text.
    EXPECT_FALSE(ParseOptionInteger(u"0x"));
    EXPECT_FALSE(ParseOptionInteger(u"12a"));
    EXPECT_FALSE(ParseOptionInteger(u"１２"));  // full-width digits are no number
    EXPECT_DOUBLE_EQ(*ParseOptionNumber(u"2.5"), 2.5);
    EXPECT_DOUBLE_EQ(*ParseOptionNumber(u"+0.5"), 0.5);
    // Exponents are refused although decimals and signs are accepted.
    EXPECT_FALSE(ParseOptionNumber(u"1e3"));
}

TEST(GuiOptionNumbers, MulDivRoundsHalfAwayFromZero) {
    // The product is formed before dividing: 12*96=1152, and 1152/72=16.
    EXPECT_EQ(MulDivRound(12, 96, 72), 16);
    EXPECT_EQ(MulDivRound(9, 120, 72), 15);
    EXPECT_EQ(MulDivRound(10, 144, 96), 15);
    EXPECT_EQ(MulDivRound(1, 3, 2), 2);    // 1.5 -> 2
    EXPECT_EQ(MulDivRound(-1, 3, 2), -2);  // -1.5 -> -2
    // A zero divisor gives -1 and does not trap, as with the Windows MulDiv function.
    EXPECT_EQ(MulDivRound(5, 1, 0), -1);
}

struct ColourCase {
    const char16_t* text;
    bool ok;
    bool isDefault;
    const char16_t* hex;
};

TEST(GuiColours, NamesHexAndDefault) {
    const ColourCase cases[] = {
        {u"Red", true, false, u"FF0000"},   {u"navy", true, false, u"000080"}, {u"TEAL", true, false, u"008080"},
        {u"abcdef", true, false, u"ABCDEF"}, {u"0x123456", true, false, u"123456"},
        {u"Fuchsia", true, false, u"FF00FF"}, {u"Silver", true, false, u"C0C0C0"},
        {u"Default", true, true, u""},       {u"zz", false, false, u""},       {u"", false, false, u""},
    };
    for (const auto& c : cases) {
        auto col = ParseColour(c.text);
        ASSERT_EQ(col.has_value(), c.ok) << "case " << &c - cases;
        // A refused text has no colour, so the loop must leave before col is dereferenced.
        if (!c.ok) continue;
        EXPECT_EQ(col->isDefault, c.isDefault);
        // The default colour stands for no fixed value, so there is no hex text to compare.
        if (!c.isDefault) {
            EXPECT_EQ(FormatColourHex(col->bgr), String(c.hex));
        }
    }
    // Stored in blue-green-red order.
    EXPECT_EQ(ParseColour(u"Red")->bgr, 0x0000FFu);
}

// Applies a whole option text to fresh default styles, collecting bad words.
WindowStyles ApplyAll(StringView text, std::vector<String>& bad, std::vector<WindowOption>* opts = nullptr) {
    WindowStyles s;
    // Words act on the same styles in text order, so a later word can override an earlier one.
    // Returning true after a bad word lets one call collect all the bad words of the text.
    ForEachOptionWord(text, [&](const OptionWord& w) {
        auto o = ParseWindowOption(w);
        if (!o) {
            bad.push_back(String(w.raw));
            return true;
        }
        ApplyWindowStyleBits(*o, s);
        // Only accepted options are stored, so an index into opts equals the word's place in the
        // text only while bad stays empty.
        if (opts) opts->push_back(*o);
        return true;
    });
    return s;
}

TEST(GuiWindowOptions, StyleWordsInBothLanguages) {
    std::vector<String> bad;
    WindowStyles a = ApplyAll(u"+Resize -Caption AlwaysOnTop", bad);
    WindowStyles b = ApplyAll(u"可调整 -标题栏 +置顶", bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.exStyle, b.exStyle);
    EXPECT_EQ(a.style & ws::kCaption, 0u);
    // Resize controls the sizing border and the maximize box together, and -Resize takes the box
    // away again.
    EXPECT_EQ(a.style & (ws::kSizeBox | ws::kMaximizeBox), ws::kSizeBox | ws::kMaximizeBox);
    EXPECT_EQ(a.exStyle, ws::kExTopmost);
    EXPECT_EQ(ApplyAll(u"-Resize", bad).style & ws::kMaximizeBox, 0u);
    // Adding a maximize box brings the system menu along; removing it does not remove the menu.
    WindowStyles m = ApplyAll(u"-SysMenu MaximizeBox", bad);
    EXPECT_NE(m.style & ws::kSysMenu, 0u);
    EXPECT_NE(ApplyAll(u"-MaximizeBox", bad).style & ws::kSysMenu, 0u);
}

TEST(GuiWindowOptions, NumbersOwnerParentAndSizes) {
    std::vector<String> bad;
    std::vector<WindowOption> opts;
    // A bare number changes style bits, a minus clears them, and E sends the number to the
    // extended style. Clearing 0x20000 removes the minimize box.
    WindowStyles s = ApplyAll(u"0x100 -0x20000 E0x200 Owner0x1234 MinSize300x200 MaxSizex400 最小尺寸 lastfound", bad, &opts);
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(s.style & 0x100, 0u);
    EXPECT_EQ(s.style & ws::kMinimizeBox, 0u);
    EXPECT_EQ(s.exStyle, 0x200u);
    ASSERT_EQ(opts.size(), 8u);
    EXPECT_EQ(opts[3].kind, WindowOptionKind::Owner);
    EXPECT_TRUE(opts[3].hasNumber);
    EXPECT_EQ(opts[3].number, 0x1234);
    EXPECT_EQ(opts[4].width, 300);
    EXPECT_EQ(opts[4].height, 200);
    // The x straight after MaxSize leaves the width empty, so only the height of 400 is limited.
    EXPECT_FALSE(opts[5].width);
    EXPECT_EQ(opts[5].height, 400);
    EXPECT_EQ(opts[6].kind, WindowOptionKind::MinSize);
    // The size word with no numbers is accepted and carries neither dimension.
    EXPECT_FALSE(opts[6].width || opts[6].height);
    EXPECT_EQ(opts[7].kind, WindowOptionKind::LastFound);
    // Parent makes a child; Owner and -Parent make a popup again.
    WindowStyles p = ApplyAll(u"Parent5", bad);
    EXPECT_EQ(p.style & (ws::kChild | ws::kPopup), ws::kChild);
    // Child and popup exclude each other here, so the later Owner has to clear the child bit as
    // well as set the popup bit.
    EXPECT_EQ(ApplyAll(u"Parent5 Owner", bad).style & (ws::kChild | ws::kPopup), ws::kPopup);
    EXPECT_EQ(ApplyAll(u"父窗口5 -父窗口", bad).style & (ws::kChild | ws::kPopup), ws::kPopup);
}

TEST(GuiWindowOptions, UnknownWordsAreReported) {
    std::vector<String> bad;
    ApplyAll(u"Bogus OwnerX +Theme -DPIScale E MinSize12y 像素缩放 Own", bad);
    // E fails without a number, MinSize12y for its unknown separator, and Own because a shortened
    // name does not match. The theme and scaling words pass even though this test checks no style
    // for them.
    EXPECT_EQ(bad, (std::vector<String>{u"Bogus", u"OwnerX", u"E", u"MinSize12y", u"Own"}));
}

ShowOptions Show(StringView text, std::vector<String>* errors = nullptr) {
    ShowOptions o;
    ParseShowOptions(text, o, [&](StringView w) {
        if (errors) errors->push_back(String(w));
        return true;
    });
    return o;
}

TEST(GuiShowOptions, PackedLettersAndChineseWords) {
    // No spaces are needed: each number ends where the next option letter begins.
    ShowOptions a = Show(u"x10y20w200h100");
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.w, 200);
    EXPECT_EQ(a.h, 100);
    ShowOptions b = Show(u"横100 纵50 宽300 高200");
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 50);
    EXPECT_EQ(b.w, 300);
    EXPECT_EQ(b.h, 200);
    ShowOptions c = Show(u"水平居中");
    EXPECT_TRUE(c.centerX);
    EXPECT_FALSE(c.centerY);
    // Centring and an explicit x are kept side by side, so x-5 does not reset centerX.
    ShowOptions d = Show(u"xCenter YCENTER AutoSize NoActivate Hide x-5");
    EXPECT_TRUE(d.centerX && d.centerY && d.autoSize && d.hide);
    EXPECT_EQ(d.state, ShowState::NoActivate);
    EXPECT_EQ(d.x, -5);
    EXPECT_EQ(Show(u"NA").state, ShowState::NA);
    // There is only one state field, so the later word wins.
    EXPECT_EQ(Show(u"Maximize Minimize").state, ShowState::Minimize);
    EXPECT_EQ(Show(u"还原").state, ShowState::Restore);
    ShowOptions e = Show(u"Center");
    EXPECT_TRUE(e.centerX && e.centerY);
}

TEST(GuiShowOptions, BadPiecesResumeAtTheNextOptionLetter) {
    std::vector<String> errors;
    ShowOptions o = Show(u"Bogus w50 zz h7", &errors);
    // "Bogus" fails at its "B"; parsing resumes at the next option letter, the "w" of "w50";
    // "zz" fails once and parsing resumes at "h7".
    EXPECT_EQ(errors, (std::vector<String>{u"Bogus", u"zz"}));
    EXPECT_EQ(o.w, 50);
    EXPECT_EQ(o.h, 7);
    ShowOptions stop;
    // Stopping at q must leave the width empty, which shows that w9 was not read.
    EXPECT_FALSE(ParseShowOptions(u"q w9", stop, [](StringView) { return false; }));
    EXPECT_FALSE(stop.w);
}

TEST(GuiFontOptions, WordsSizesAndColours) {
    FontOptions o;
    std::vector<String> bad;
    auto onError = [&](StringView w) {
        bad.push_back(String(w));
        return true;
    };
    ASSERT_TRUE(ParseFontOptions(u"s12 bold italic cRed", o, onError));
    EXPECT_EQ(o.points, 12);
    EXPECT_EQ(o.weight, 700);
    EXPECT_EQ(o.italic, true);
    EXPECT_EQ(FormatColourHex(o.colour->bgr), u"FF0000");
    FontOptions z;
    // 加粗 sets 700 first and 重600 then replaces it. The size 10.5 rounds up to 11.
    ASSERT_TRUE(ParseFontOptions(u"号10.5 加粗 下划线 删除线 重600 质5 色navy", z, onError));
    EXPECT_EQ(z.points, 11);  // rounded
    EXPECT_EQ(z.weight, 600);  // a later word wins
    EXPECT_EQ(z.quality, 5);
    EXPECT_EQ(z.underline, true);
    EXPECT_EQ(z.strikeOut, true);
    FontOptions n;
    // norm undoes the bold and the underline that stand before it, giving definite values of 400
    // and false.
    ASSERT_TRUE(ParseFontOptions(u"bold underline norm", n, onError));
    EXPECT_EQ(n.weight, 400);
    EXPECT_EQ(n.underline, false);
    EXPECT_TRUE(bad.empty());
    FontOptions e;
    ParseFontOptions(u"sx w qq strike zzz", e, onError);
    EXPECT_EQ(bad, (std::vector<String>{u"sx", u"w", u"qq", u"zzz"}));
    EXPECT_EQ(e.strikeOut, true);
}

TEST(GuiFontOptions, HeightFollowsDpi) {
    // The height is points times dpi over 72, negated: 12*96/72=16 gives -16. In Windows fonts a
    // negative height means character height, not cell height.
    EXPECT_EQ(FontHeightForPoints(12, 96), -16);
    EXPECT_EQ(FontHeightForPoints(9, 96), -12);
    EXPECT_EQ(FontHeightForPoints(12, 120), -20);
    FontAttributes f;
    f.face = u"Tahoma";
    f.height = -11;
    FontOptions o;
    o.points = 12;
    o.italic = true;
    // Only options that were given are applied, so the face name survives while the size replaces
    // -11.
    ApplyFontOptions(o, 96, f);
    EXPECT_EQ(f.height, -16);
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(f.weight, 400);
    EXPECT_EQ(f.face, u"Tahoma");
}

}  // namespace
