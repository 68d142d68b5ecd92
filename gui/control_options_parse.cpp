/*
 * Turns the option text of a control into style bits and optional settings in a ControlOptions.
 * ParseControlOptions takes the words one by one and offers each to the kRows table, then to the
 * position parser, the single-letter words and last a plain style number. ApplyWord gives a table
 * word its meaning for the control type, and many words that do not fit the type are accepted
 * without effect. Words edit the same `out` from left to right, so later words override earlier
 * ones and nothing is rolled back after an error. DefaultControlStyles supplies the starting bits
 * and has to run before parsing, since it overwrites its outputs.
 */
#include "gui/control_options_parse.h"
#include "exec/text_compare.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

// A new word needs an id here, a row in kRows and a case in ApplyWord. With no case, the word
// would be accepted and do nothing, because ApplyWord ends in `return true`.
enum class W : uint8_t {
    Section, AltSubmit, Checked, CheckedGray, Choose, Border, VScroll, HScroll, Tabstop, NoTab, Group, Redraw,
    Disabled, Hidden, Wrap, Background, Theme, Icon, IconSmall, Report, List, Tile, Hdr, NoSort, NoSortHdr, Grid,
    Count, LV, ImageList, Default, Check3, ReadOnly, Multi, WantReturn, WantTab, WantCtrlA, WantF2, Number,
    Lowercase, Uppercase, Password, Limit, Simple, Sort, SortDesc, Horz, Invert, NoTicks, TickInterval, Line, Page,
    Thick, ToolTip, Buddy1, Buddy2, Vertical, Range, Smooth, Buttons, Bottom, Class, Center, Right, Left,
};

// What may follow the name: None allows nothing, OptInt nothing or an integer, Int requires an
// integer, and Text takes whatever is there, even nothing. FindRow checks the first three; Text is
// left to ApplyWord.
enum class Suffix : uint8_t { None, OptInt, Int, Text };

struct WordRow {
    const char16_t* english;
    const char16_t* chinese;  // null: English only
    W id;
    Suffix suffix;
};

// Exact words first: a word with a suffix must not swallow a longer exact word
// ("IconSmall", "NoSortHdr", "SortDesc", "CheckedGray").
constexpr WordRow kRows[] = {
    {u"Section", u"分段", W::Section, Suffix::None},
    {u"AltSubmit", u"提交索引", W::AltSubmit, Suffix::None},
    {u"CheckedGray", nullptr, W::CheckedGray, Suffix::None},
    {u"Border", u"边框", W::Border, Suffix::None},
    {u"VScroll", u"垂直滚动条", W::VScroll, Suffix::None},
    {u"Tabstop", u"焦点停留", W::Tabstop, Suffix::None},
    {u"NoTab", nullptr, W::NoTab, Suffix::None},
    {u"Group", nullptr, W::Group, Suffix::None},
    {u"Redraw", u"重绘", W::Redraw, Suffix::None},
    {u"Wrap", u"自动换行", W::Wrap, Suffix::None},
    {u"Theme", u"主题", W::Theme, Suffix::None},
    {u"IconSmall", u"图标小", W::IconSmall, Suffix::None},
    {u"Report", u"报表", W::Report, Suffix::None},
    {u"List", u"列表", W::List, Suffix::None},
    {u"Tile", u"图表", W::Tile, Suffix::None},
    {u"Hdr", u"表头", W::Hdr, Suffix::None},
    {u"NoSortHdr", u"关闭点击排序表头", W::NoSortHdr, Suffix::None},
    {u"NoSort", u"关闭点击排序", W::NoSort, Suffix::None},
    {u"Grid", u"表格", W::Grid, Suffix::None},
    {u"Default", u"默认", W::Default, Suffix::None},
    {u"Check3", nullptr, W::Check3, Suffix::None},
    {u"ReadOnly", u"只读", W::ReadOnly, Suffix::None},
    {u"Multi", u"多选", W::Multi, Suffix::None},
    {u"WantReturn", nullptr, W::WantReturn, Suffix::None},
    {u"WantTab", nullptr, W::WantTab, Suffix::None},
    {u"WantCtrlA", nullptr, W::WantCtrlA, Suffix::None},
    {u"WantF2", nullptr, W::WantF2, Suffix::None},
    {u"Number", u"数字", W::Number, Suffix::None},
    {u"Lowercase", u"小写", W::Lowercase, Suffix::None},
    {u"Uppercase", u"大写", W::Uppercase, Suffix::None},
    {u"Simple", nullptr, W::Simple, Suffix::None},
    {u"SortDesc", u"排序反向", W::SortDesc, Suffix::None},
    {u"Sort", u"排序", W::Sort, Suffix::None},
    {u"Horz", u"横向", W::Horz, Suffix::None},
    {u"Invert", u"翻转", W::Invert, Suffix::None},
    {u"NoTicks", u"无刻度", W::NoTicks, Suffix::None},
    {u"Vertical", nullptr, W::Vertical, Suffix::None},
    {u"Smooth", nullptr, W::Smooth, Suffix::None},
    {u"Buttons", nullptr, W::Buttons, Suffix::None},
    {u"Bottom", nullptr, W::Bottom, Suffix::None},
    {u"Center", u"居中", W::Center, Suffix::None},
    {u"Right", u"右对齐", W::Right, Suffix::None},
    {u"Left", u"左对齐", W::Left, Suffix::None},
    // Words followed by a value.
    {u"Checked", u"选中", W::Checked, Suffix::OptInt},
    {u"Choose", u"选择", W::Choose, Suffix::Text},
    {u"HScroll", u"水平滚动条", W::HScroll, Suffix::OptInt},
    {u"Disabled", u"禁用", W::Disabled, Suffix::OptInt},
    {u"Hidden", u"隐藏", W::Hidden, Suffix::OptInt},
    {u"Background", u"背景", W::Background, Suffix::Text},
    {u"ImageList", u"图片列表", W::ImageList, Suffix::Int},
    {u"Icon", u"图标", W::Icon, Suffix::OptInt},
    {u"Count", u"统计", W::Count, Suffix::Int},
    {u"LV", u"列表", W::LV, Suffix::Int},
    {u"Password", u"密码", W::Password, Suffix::Text},
    {u"Limit", u"限制", W::Limit, Suffix::OptInt},
    {u"TickInterval", u"刻度线", W::TickInterval, Suffix::OptInt},
    {u"Line", nullptr, W::Line, Suffix::Int},
    {u"Page", nullptr, W::Page, Suffix::Int},
    {u"Thick", u"滑块", W::Thick, Suffix::Int},
    {u"ToolTip", nullptr, W::ToolTip, Suffix::Text},
    {u"Buddy1", nullptr, W::Buddy1, Suffix::Text},
    {u"Buddy2", nullptr, W::Buddy2, Suffix::Text},
    {u"Range", nullptr, W::Range, Suffix::Text},
    {u"Class", nullptr, W::Class, Suffix::Text},
};

// Finds the row for a word; `rest` receives the text after the matched name.
const WordRow* FindRow(StringView word, StringView& rest) {
    // Rows are tried in table order and the first one whose name and suffix both fit wins. A row
    // whose suffix does not fit is passed over, not treated as an error, so one name can serve two
    // rows: 列表 alone is List, while 列表32 fails there on length and reaches LV with `rest` "32".
    for (const auto& row : kRows) {
        StringView en(row.english);
        StringView zh = row.chinese ? StringView(row.chinese) : StringView();
        size_t len = 0;
        if (WordStartsWith(word, en)) len = en.size();
        else if (!zh.empty() && word.substr(0, zh.size()) == zh) len = zh.size();
        else continue;
        // The whole word has to be used up, otherwise "List" would match any longer word that
        // starts with it.
        if (row.suffix == Suffix::None && len != word.size()) continue;
        StringView r = word.substr(len);
        // ApplyWord dereferences the parsed integer without testing it, so this check and the next
        // one are what make that valid.
        if (row.suffix == Suffix::Int && !ParseOptionInteger(r)) continue;
        if (row.suffix == Suffix::OptInt && !r.empty() && !ParseOptionInteger(r)) continue;
        rest = r;
        return &row;
    }
    // Null is not yet an error: the caller goes on to position words, letter words and numbers.
    return nullptr;
}

// Fits independent flag bits only. Fields that hold a number, such as the button type in the low
// four bits, have to be masked and replaced as a whole, because setting bits on top of an old
// value would produce a different type.
void SetBits(uint32_t& target, uint32_t bits, bool on) {
    if (on) target |= bits;
    else target &= ~bits;
}

// The alignment bits of a type, for Center/Right/Left.
bool AlignBits(CtrlType t, W which, uint32_t& mask, uint32_t& bits) {
    // `mask` covers every bit the three words can set for the type, so the caller can clear the
    // old alignment before adding the new one. On an Edit, "Right Center" ends as 0x1, not as 0x3.
    switch (t) {
        case CtrlType::Text: case CtrlType::Pic:
            mask = cs::kSSCenter | cs::kSSRight;
            bits = which == W::Center ? cs::kSSCenter : which == W::Right ? cs::kSSRight : 0;
            return true;
        case CtrlType::Button: case CtrlType::CheckBox: case CtrlType::Radio: case CtrlType::GroupBox:
            // kBSCenter is 0x300, which is kBSLeft and kBSRight together, so this one constant
            // masks all three alignments.
            mask = cs::kBSCenter;
            bits = which == W::Center ? cs::kBSCenter : which == W::Right ? cs::kBSRight : cs::kBSLeft;
            return true;
        case CtrlType::Edit:
            mask = cs::kESCenter | cs::kESRight;
            bits = which == W::Center ? cs::kESCenter : which == W::Right ? cs::kESRight : 0;
            return true;
        case CtrlType::Slider:
            // For a slider the words choose the side of the tick marks: Left gives the top or left
            // side, Center both sides, and Right the zero value, which is bottom or right.
            mask = cs::kTBSTop | cs::kTBSBoth;
            bits = which == W::Center ? cs::kTBSBoth : which == W::Left ? cs::kTBSTop : 0;
            return true;
        case CtrlType::DateTime:
            mask = cs::kDTSRightAlign;
            bits = which == W::Right ? cs::kDTSRightAlign : 0;
            return true;
        case CtrlType::UpDown:
            // 0x8 is the left-hand counterpart of kUDSAlignRight; both are cleared together so
            // that only one side is ever set by these words.
            mask = cs::kUDSAlignRight | 0x8;
            bits = which == W::Left ? 0x8 : which == W::Right ? cs::kUDSAlignRight : 0;
            return true;
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            // Tab labels: fixed-width tabs centre them; Left puts icon and label left.
            mask = 0x400 | 0x20;  // TCS_FIXEDWIDTH | TCS_FORCELABELLEFT
            // Left needs both bits (0x400 + 0x20 = 0x420), because forced left labels only work on
            // fixed-width tabs. Right leaves both clear.
            bits = which == W::Center ? 0x400u : which == W::Left ? 0x420u : 0u;
            return true;
        // `mask` and `bits` stay unset here, so the caller must test the result before using them.
        default: return false;
    }
}

// Applies one named word. Returns false with `err` set when it cannot be applied.
bool ApplyWord(CtrlType t, const WordRow& row, StringView rest, bool on, ControlOptions& o, OptionError& err) {
    // Valid only for rows with an Int or OptInt suffix, where FindRow has already proved that a
    // non-empty `rest` parses.
    auto optInt = [&](int dflt) { return rest.empty() ? dflt : int(*ParseOptionInteger(rest)); };
    switch (row.id) {
        case W::Section: o.section = on; return true;
        case W::AltSubmit: o.altSubmit = on; return true;
        case W::Checked: case W::CheckedGray: {
            // List and tree views have check boxes per item, so the word switches the check-box
            // style and any number after it is ignored.
            if (t == CtrlType::ListView) {
                SetBits(o.lvExStyle, cs::kLVSExCheckBoxes, on);
                return true;
            }
            if (t == CtrlType::TreeView) {
                SetBits(o.style, cs::kTVSCheckBoxes, on);
                return true;
            }
            // "Checked" gives 1, "Checked0" gives 0, and "CheckedGray" gives -1. With the word
            // removed the state is 0 whatever the suffix says.
            int n = row.id == W::CheckedGray ? -1 : optInt(1);
            o.checked = on ? n : 0;
            // A two-state box cannot show the gray state, so the button type is replaced by the
            // three-state one.
            if (n == -1 && on && t == CtrlType::CheckBox)
                o.style = (o.style & ~cs::kBSTypeMask) | cs::kBSAuto3State;
            return true;
        }
        case W::Choose:
            // A DateTime takes the suffix as raw text, unchecked here, and ignores whether the
            // word was removed. Other types need an integer, and removal stores 0.
            if (t == CtrlType::DateTime) {
                o.chooseText = String(rest);
                return true;
            }
            if (auto n = ParseOptionInteger(rest)) {
                o.choose = on ? int(*n) : 0;
                return true;
            }
            err = OptionError::InvalidOption;
            return false;
        case W::Border: SetBits(o.style, cs::kBorder, on); return true;
        case W::VScroll: SetBits(o.style, cs::kVScroll, on); return true;
        case W::HScroll:
            // The tree view bit means "no horizontal scroll", so the sense is reversed.
            if (t == CtrlType::TreeView) {
                SetBits(o.style, cs::kTVSNoHScroll, !on);
                return true;
            }
            SetBits(o.style, cs::kHScroll, on);
            // The width is recorded only when a number was given; a bare "HScroll" on a list box
            // sets the style and leaves hscrollWidth unset.
            if (t == CtrlType::ListBox && on && !rest.empty()) o.hscrollWidth = optInt(0);
            return true;
        case W::Tabstop: SetBits(o.style, cs::kTabStop, on); return true;
        // Same bit as Tabstop with the opposite sense, so of the two words the later one wins.
        case W::NoTab: SetBits(o.style, cs::kTabStop, !on); return true;
        case W::Group: SetBits(o.style, cs::kGroup, on); return true;
        case W::Redraw: o.redraw = on; return true;
        // Both the sign and the number count: "Disabled" and "Disabled1" set the bit, while
        // "Disabled0" and a removed "Disabled" clear it. Hidden works the same way, but on the
        // visible bit and therefore negated.
        case W::Disabled: SetBits(o.style, cs::kDisabled, on && optInt(1) != 0); return true;
        case W::Hidden: SetBits(o.style, cs::kVisible, !(on && optInt(1) != 0)); return true;
        case W::Wrap:
            switch (t) {
                // The static type is a number in the low five bits, so the field is replaced: 0 is
                // left-aligned with wrapping, 0xC is left-aligned without it.
                case CtrlType::Text: o.style = (o.style & ~cs::kSSTypeMask) | (on ? 0 : cs::kSSLeftNoWrap); return true;
                case CtrlType::Button: case CtrlType::CheckBox: case CtrlType::Radio: case CtrlType::GroupBox:
                    SetBits(o.style, cs::kBSMultiLine, on); return true;
                // An edit that scrolls sideways does not wrap, so wrapping means clearing the
                // auto-scroll bit.
                case CtrlType::Edit: SetBits(o.style, cs::kESAutoHScroll, !on); return true;
                case CtrlType::UpDown: SetBits(o.style, cs::kUDSWrap, on); return true;
                case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: SetBits(o.style, cs::kTCSMultiLine, on); return true;
                default: return true;
            }
        case W::Background: {
            // Tested before the sign, so removing a background is also reported as unsupported for
            // these types.
            if (t == CtrlType::UpDown || t == CtrlType::Hotkey || t == CtrlType::ActiveX) {
                err = OptionError::NotSupported;
                return false;
            }
            if (!on) {
                // Removal stores an explicit "default" colour instead of leaving the field empty,
                // so that a caller can tell "go back to the default" from "not mentioned".
                o.background = Colour{true, 0};
                o.backgroundTrans = false;
                return true;
            }
            if (WordEquals(rest, u"Trans") || rest == u"透明") {
                // Transparent and coloured backgrounds exclude each other: each successful branch
                // undoes the other setting, so the last word wins.
                o.backgroundTrans = true;
                o.background.reset();
                return true;
            }
            if (auto c = ParseColour(rest)) {
                o.background = *c;
                o.backgroundTrans = false;
                return true;
            }
            err = OptionError::InvalidOption;
            return false;
        }
        case W::Theme: o.theme = on; return true;
        case W::Icon:
            // On a list view the bare word picks the icon view; with a number, as on other types,
            // it is an icon number. A bare word elsewhere means 1.
            if (t == CtrlType::ListView && rest.empty()) {
                if (on) o.view = LvView::Icon;
                return true;
            }
            o.icon = optInt(1);
            return true;
        // Removing a view word changes nothing, and neither does it cancel a view chosen earlier.
        // The same holds for the next three.
        case W::IconSmall: if (on) o.view = LvView::SmallIcon; return true;
        case W::Report: if (on) o.view = LvView::Report; return true;
        case W::List: if (on) o.view = LvView::List; return true;
        case W::Tile: if (on) o.view = LvView::Tile; return true;
        case W::Hdr: SetBits(o.style, cs::kLVSNoColumnHeader, !on); return true;
        case W::NoSort: o.noSort = on; return true;
        case W::NoSortHdr: SetBits(o.style, cs::kLVSNoSortHeader, on); return true;
        case W::Grid: SetBits(o.lvExStyle, cs::kLVSExGridLines, on); return true;
        case W::Count: o.count = optInt(0); return true;
        // The number is a mask of extended list view styles. LV32 is 0x20, full row select, which
        // is on by default, so removing LV32 turns it off.
        case W::LV: SetBits(o.lvExStyle, uint32_t(*ParseOptionInteger(rest)), on); return true;
        case W::ImageList: o.imageList = optInt(0); return true;
        case W::Default:
            // Default push button is type 1 and a plain one is type 0, so removal falls back to
            // the plain button.
            if (t == CtrlType::Button) o.style = (o.style & ~cs::kBSTypeMask) | (on ? cs::kBSDefPush : 0);
            return true;
        case W::Check3:
            // Removal has to restore the two-state type 0x3; just clearing the field would leave
            // 0, a push button.
            if (t == CtrlType::CheckBox)
                o.style = (o.style & ~cs::kBSTypeMask) | (on ? cs::kBSAuto3State : cs::kBSAutoCheckBox);
            return true;
        case W::ReadOnly:
            // For list and tree views read-only refers to the item labels, and the bit there
            // permits editing, hence the reversed sense. Removing the word therefore turns label
            // editing on.
            if (t == CtrlType::Edit) SetBits(o.style, cs::kESReadOnly, on);
            else if (t == CtrlType::ListView) SetBits(o.style, cs::kLVSEditLabels, !on);
            else if (t == CtrlType::TreeView) SetBits(o.style, cs::kTVSEditLabels, !on);
            return true;
        case W::Multi:
            switch (t) {
                case CtrlType::ListBox: SetBits(o.style, cs::kLBSExtendedSel, on); return true;
                // List views allow multiple selection unless this bit is set, so the sense is
                // reversed.
                case CtrlType::ListView: SetBits(o.style, cs::kLVSSingleSel, !on); return true;
                case CtrlType::Edit: SetBits(o.style, cs::kESMultiLine | cs::kESAutoVScroll, on); return true;
                case CtrlType::MonthCal: SetBits(o.style, cs::kMCSMultiSelect, on); return true;
                default: return true;
            }
        case W::WantReturn: if (t == CtrlType::Edit) SetBits(o.style, cs::kESWantReturn, on); return true;
        case W::WantTab: o.wantTab = on; return true;
        case W::WantCtrlA: o.wantCtrlA = on; return true;
        case W::WantF2: o.wantF2 = on; return true;
        case W::Number: if (t == CtrlType::Edit) SetBits(o.style, cs::kESNumber, on); return true;
        case W::Lowercase: case W::Uppercase: {
            bool lower = row.id == W::Lowercase;
            if (t == CtrlType::Edit) SetBits(o.style, lower ? cs::kESLower : cs::kESUpper, on);
            else if (t == CtrlType::DDL || t == CtrlType::ComboBox) SetBits(o.style, lower ? cs::kCBSLower : cs::kCBSUpper, on);
            return true;
        }
        case W::Password:
            if (t != CtrlType::Edit) return true;
            SetBits(o.style, cs::kESPassword, on);
            // "Password*" masks with "*", of a longer suffix only the first UTF-16 unit is used,
            // and a bare word uses U+25CF, a black circle. Zero records that masking was turned
            // off.
            o.passwordChar = on ? (rest.empty() ? char16_t(0x25CF) : rest[0]) : char16_t(0);
            return true;
        case W::Limit:
            // Three forms: removal stores -1 and gives a single-line edit its sideways scrolling
            // back, a bare "Limit" only takes that scrolling away and leaves `limit` unset, and
            // "Limit10" stores 10. The multi-line test sees only words further left, so "Multi"
            // has to come first to count.
            if (!on) {
                o.limit = -1;
                if (t == CtrlType::Edit && !(o.style & cs::kESMultiLine)) o.style |= cs::kESAutoHScroll;
            } else if (rest.empty()) {
                // Limited to what fits: a single-line edit that cannot scroll sideways.
                if (t == CtrlType::Edit) o.style &= ~cs::kESAutoHScroll;
            } else {
                o.limit = optInt(0);
            }
            return true;
        case W::Simple:
            // The combo type is a number in the low two bits. Without the mask, adding kCBSSimple
            // (1) to the default kCBSDropDown (2) would give 3, a drop-down list.
            if (t == CtrlType::ComboBox) o.style = (o.style & ~3u) | (on ? cs::kCBSSimple : cs::kCBSDropDown);
            return true;
        case W::Sort: case W::SortDesc:
            switch (t) {
                case CtrlType::ListBox: SetBits(o.style, cs::kLBSSort, on); return true;
                case CtrlType::DDL: case CtrlType::ComboBox: SetBits(o.style, cs::kCBSSort, on); return true;
                case CtrlType::ListView:
                    // Both directions are cleared first, so they are never set together and
                    // removing either word ends sorting in any direction.
                    o.style &= ~(cs::kLVSSortAscending | cs::kLVSSortDescending);
                    if (on) o.style |= row.id == W::SortDesc ? cs::kLVSSortDescending : cs::kLVSSortAscending;
                    o.sortDesc = on && row.id == W::SortDesc;
                    return true;
                default: return true;
            }
        case W::Horz: if (t == CtrlType::UpDown) SetBits(o.style, cs::kUDSHorz, on); return true;
        case W::Invert: if (t == CtrlType::Slider) SetBits(o.style, cs::kTBSReversed, on); return true;
        case W::NoTicks: if (t == CtrlType::Slider) SetBits(o.style, cs::kTBSNoTicks, on); return true;
        case W::TickInterval:
            if (t != CtrlType::Slider) return true;
            // Removal clears only the style; an interval stored by an earlier word stays in
            // tickInterval. A bare word stores 0.
            SetBits(o.style, cs::kTBSAutoTicks, on);
            if (on) o.tickInterval = optInt(0);
            return true;
        case W::Line: o.line = optInt(0); return true;
        case W::Page: o.page = optInt(0); return true;
        case W::Thick:
            if (t == CtrlType::Slider) SetBits(o.style, cs::kTBSFixedLength, on);
            o.thick = optInt(0);
            return true;
        case W::ToolTip:
            if (t != CtrlType::Slider) return true;
            SetBits(o.style, cs::kTBSToolTips, on);
            // A bare word leaves toolTipSide unset, and any suffix other than these four side
            // characters is an invalid option.
            if (rest == u"上") o.toolTipSide = 0;
            else if (rest == u"左") o.toolTipSide = 1;
            else if (rest == u"下") o.toolTipSide = 2;
            else if (rest == u"右") o.toolTipSide = 3;
            else if (!rest.empty()) {
                err = OptionError::InvalidOption;
                return false;
            }
            return true;
        case W::Buddy1: o.buddy1 = String(rest); return true;
        case W::Buddy2: o.buddy2 = String(rest); return true;
        case W::Vertical:
            if (t == CtrlType::Slider) SetBits(o.style, cs::kTBSVert, on);
            else if (t == CtrlType::Progress) SetBits(o.style, cs::kPBSVertical, on);
            return true;
        case W::Range: {
            // "a-b" where both may be negative: the separator is the first "-" after a digit.
            size_t sep = StringView::npos;
            // Starting at 1 and asking for a digit before the "-" skips the signs. In "-10--5" the
            // separator is at index 3, which gives -10 and -5.
            for (size_t i = 1; i < rest.size(); ++i)
                if (rest[i] == u'-' && IsDigit(rest[i - 1])) {
                    sep = i;
                    break;
                }
            auto a = sep == StringView::npos ? ParseOptionInteger(rest) : ParseOptionInteger(rest.substr(0, sep));
            auto b = sep == StringView::npos ? std::optional<int64_t>() : ParseOptionInteger(rest.substr(sep + 1));
            // A single number such as "5" is valid and sets only the minimum, but once there is a
            // separator both sides must parse.
            if (!a || (sep != StringView::npos && !b)) {
                err = OptionError::InvalidOption;
                return false;
            }
            // The two ends are stored as written, so "10-0" gives a minimum of 10 and a maximum of
            // 0.
            o.rangeMin = int(*a);
            if (b) o.rangeMax = int(*b);
            return true;
        }
        case W::Smooth: if (t == CtrlType::Progress) SetBits(o.style, cs::kPBSSmooth, on); return true;
        case W::Buttons: if (IsTabType(t)) SetBits(o.style, cs::kTCSButtons, on); return true;
        case W::Bottom: if (IsTabType(t)) SetBits(o.style, cs::kTCSBottom, on); return true;
        case W::Class: o.className = String(rest); return true;
        case W::Center: case W::Right: case W::Left: {
            uint32_t mask, bits;
            // Types without alignment bits accept the word and ignore it.
            if (!AlignBits(t, row.id, mask, bits)) return true;
            // Clearing comes before the sign is looked at, so removing any one of the three words
            // drops whatever alignment was set.
            o.style &= ~mask;
            if (on) o.style |= bits;
            return true;
        }
    }
    return true;
}

// Single-letter words: tab stops, names, colours and extended styles.
bool ApplyLetterWord(StringView word, bool on, ControlOptions& o, bool& bad) {
    // The return value says whether the letter was recognised, `bad` whether its value was wrong.
    // `word` must not be empty, as its first character is read straight away.
    bad = false;
    char16_t c = word[0];
    StringView rest = word.substr(1);
    // The rest of the word is the name as it stands, possibly empty, and the sign is ignored.
    if (c == u'v' || c == u'V' || c == u'名') {
        o.name = String(rest);
        return true;
    }
    if (c == u'c' || c == u'C' || c == u'色') {
        // Removal goes back to the default colour without looking at the suffix.
        if (!on) {
            o.textColour = Colour{true, 0};
            return true;
        }
        auto col = ParseColour(rest);
        if (!col) bad = true;
        else o.textColour = *col;
        return true;
    }
    if (c == u't' || c == u'T' || c == u'跳') {
        auto n = ParseOptionInteger(rest);
        if (!n) bad = true;
        else if (o.tabStops.size() < 50) o.tabStops.push_back(int(*n));
        return true;
    }
    if (c == u'e' || c == u'E') {
        auto n = ParseOptionInteger(rest);
        if (!n) bad = true;
        else SetBits(o.exStyle, uint32_t(*n), on);
        return true;
    }
    return false;
}

}  // namespace

void DefaultControlStyles(CtrlType t, uint32_t& style, uint32_t& ex, uint32_t& lvEx) {
    // Plain assignment, so whatever the caller had in the three outputs is lost.
    style = cs::kChild | cs::kVisible;
    ex = 0;
    lvEx = 0;
    switch (t) {
        case CtrlType::Text: break;
        case CtrlType::Pic: style |= 0xE; break;  // bitmap static
        case CtrlType::GroupBox: style |= cs::kBSGroupBox; break;
        case CtrlType::Button: style |= cs::kTabStop; break;
        case CtrlType::CheckBox: style |= cs::kTabStop | cs::kBSAutoCheckBox; break;
        case CtrlType::Radio: style |= cs::kBSAutoRadio; break;
        case CtrlType::DDL: style |= cs::kCBSDropDownList | cs::kVScroll | cs::kTabStop; break;
        case CtrlType::ComboBox: style |= cs::kCBSDropDown | cs::kCBSAutoHScroll | cs::kVScroll | cs::kTabStop; break;
        case CtrlType::ListBox:
            // Without kLBSNotify a list box does not tell its parent about selection changes or
            // double-clicks.
            style |= cs::kVScroll | cs::kTabStop | cs::kLBSNotify | cs::kLBSNoIntegralHeight;
            ex = cs::kExClientEdge;
            break;
        case CtrlType::ListView:
            style |= cs::kLVSReport | cs::kLVSShowSelAlways | cs::kTabStop;
            ex = cs::kExClientEdge;
            // These are list view styles of their own, set by a message to the control, and their
            // values would mean something else in the window's extended style. That is why they
            // have a separate output.
            lvEx = cs::kLVSExFullRowSelect | cs::kLVSExHeaderDragDrop;
            break;
        case CtrlType::TreeView:
            style |= cs::kTVSHasButtons | cs::kTVSHasLines | cs::kTVSLinesAtRoot | cs::kTVSShowSelAlways | cs::kTabStop;
            ex = cs::kExClientEdge;
            break;
        case CtrlType::Edit:
            style |= cs::kTabStop | cs::kESAutoHScroll;
            ex = cs::kExClientEdge;
            break;
        case CtrlType::DateTime: style |= cs::kTabStop; break;
        // With the auto-buddy bit the control attaches to the window before it in z-order, so
        // creation order decides which one it gets. kUDSSetBuddyInt makes it write its position
        // into that buddy.
        case CtrlType::UpDown: style |= cs::kUDSSetBuddyInt | cs::kUDSAlignRight | cs::kUDSAutoBuddy | cs::kUDSArrowKeys; break;
        case CtrlType::Slider: style |= cs::kTabStop; break;
        case CtrlType::Tab: case CtrlType::Tab3: style |= cs::kTabStop; break;
        case CtrlType::ActiveX: style |= cs::kClipSiblings; break;
        case CtrlType::StatusBar: style |= cs::kSBARSToolTips; break;
        default: break;
    }
}

bool ParseControlOptions(CtrlType type, StringView text, ControlOptions& out,
                         const std::function<bool(OptionError, StringView)>& onError) {
    // The callback returns true to go on to the next word; a false from onError is what ends the
    // parse.
    return ForEachOptionWord(text, [&](const OptionWord& w) {
        // Also protects ApplyLetterWord, which needs at least one character.
        if (w.text.empty()) return true;
        bool on = !w.remove;
        StringView rest;
        // Table words come first because many start with a letter that is a word by itself:
        // "VScroll" must be the scroll bar and not the name "Scroll". The cost is that Text rows
        // claim every word beginning with their name.
        if (const WordRow* row = FindRow(w.text, rest)) {
            OptionError err = OptionError::InvalidOption;
            if (ApplyWord(type, *row, rest, on, out, err)) return true;
            return onError(err, w.raw);
        }
        bool bad = false;
        // ApplyLetterWord runs only if the position parser declined the word, and it resets `bad`
        // first, so nothing carries over from that attempt.
        if (ParsePositionWord(w.text, out.pos, bad) || ApplyLetterWord(w.text, on, out, bad)) {
            if (!bad) return true;
            return onError(OptionError::InvalidOption, w.raw);
        }
        // A bare number is a mask of window style bits: 65536 is 0x10000, so it sets kTabStop, or
        // clears it when removed.
        if (auto n = ParseOptionInteger(w.text)) {
            SetBits(out.style, uint32_t(*n), on);
            return true;
        }
        return onError(OptionError::InvalidOption, w.raw);
    });
}

}  // namespace tdw::gui
