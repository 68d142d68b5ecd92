// The option language of Gui controls (Add and Opt): position words, named option words in
// both languages, style numbers, and the style bits each word means for each control type.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "gui/colour_parse.h"
#include "gui/control_types_parse.h"
#include "gui/position_parse.h"

namespace tdw::gui {

// Child window style bits used by the option words, as the system defines them.
namespace cs {
inline constexpr uint32_t kVisible = 0x10000000, kDisabled = 0x08000000, kChild = 0x40000000,
                          kClipSiblings = 0x04000000, kBorder = 0x00800000, kVScroll = 0x00200000,
                          kHScroll = 0x00100000, kGroup = 0x00020000, kTabStop = 0x00010000;
inline constexpr uint32_t kExClientEdge = 0x200;
inline constexpr uint32_t kSSCenter = 0x1, kSSRight = 0x2, kSSNotify = 0x100, kSSLeftNoWrap = 0xC, kSSTypeMask = 0x1F;
inline constexpr uint32_t kBSDefPush = 0x1, kBSAutoCheckBox = 0x3, kBSAuto3State = 0x6, kBSGroupBox = 0x7,
                          kBSAutoRadio = 0x9, kBSTypeMask = 0xF, kBSLeft = 0x100, kBSRight = 0x200, kBSCenter = 0x300,
                          kBSMultiLine = 0x2000, kBSNotify = 0x4000;
inline constexpr uint32_t kESCenter = 0x1, kESRight = 0x2, kESMultiLine = 0x4, kESUpper = 0x8, kESLower = 0x10,
                          kESPassword = 0x20, kESAutoVScroll = 0x40, kESAutoHScroll = 0x80, kESReadOnly = 0x800,
                          kESWantReturn = 0x1000, kESNumber = 0x2000;
inline constexpr uint32_t kCBSSimple = 0x1, kCBSDropDown = 0x2, kCBSDropDownList = 0x3, kCBSAutoHScroll = 0x40,
                          kCBSSort = 0x100, kCBSUpper = 0x2000, kCBSLower = 0x4000;
inline constexpr uint32_t kLBSNotify = 0x1, kLBSSort = 0x2, kLBSNoIntegralHeight = 0x100, kLBSUseTabStops = 0x80,
                          kLBSExtendedSel = 0x800;
inline constexpr uint32_t kLVSReport = 0x1, kLVSSmallIcon = 0x2, kLVSList = 0x3, kLVSTypeMask = 0x3,
                          kLVSSingleSel = 0x4, kLVSShowSelAlways = 0x8, kLVSSortAscending = 0x10,
                          kLVSSortDescending = 0x20, kLVSEditLabels = 0x200, kLVSNoColumnHeader = 0x4000,
                          kLVSNoSortHeader = 0x8000;
inline constexpr uint32_t kLVSExGridLines = 0x1, kLVSExCheckBoxes = 0x4, kLVSExHeaderDragDrop = 0x10,
                          kLVSExFullRowSelect = 0x20;
inline constexpr uint32_t kTVSHasButtons = 0x1, kTVSHasLines = 0x2, kTVSLinesAtRoot = 0x4, kTVSEditLabels = 0x8,
                          kTVSShowSelAlways = 0x20, kTVSCheckBoxes = 0x100, kTVSNoHScroll = 0x8000;
inline constexpr uint32_t kUDSWrap = 0x1, kUDSSetBuddyInt = 0x2, kUDSAlignRight = 0x4, kUDSAutoBuddy = 0x10,
                          kUDSArrowKeys = 0x20, kUDSHorz = 0x40;
inline constexpr uint32_t kTBSAutoTicks = 0x1, kTBSVert = 0x2, kTBSTop = 0x4, kTBSBoth = 0x8, kTBSNoTicks = 0x10,
                          kTBSFixedLength = 0x40, kTBSToolTips = 0x100, kTBSReversed = 0x200;
inline constexpr uint32_t kPBSSmooth = 0x1, kPBSVertical = 0x4;
inline constexpr uint32_t kTCSBottom = 0x2, kTCSButtons = 0x100, kTCSMultiLine = 0x200;
inline constexpr uint32_t kDTSRightAlign = 0x20;
inline constexpr uint32_t kMCSMultiSelect = 0x2;
inline constexpr uint32_t kSBARSSizeGrip = 0x100, kSBARSToolTips = 0x800;
}  // namespace cs

enum class LvView : uint8_t { Report, List, Icon, SmallIcon, Tile };

// Everything an option text says about a control. Optional fields are only set when the
// options mention them.
struct ControlOptions {
    uint32_t style = 0, exStyle = 0, lvExStyle = 0;  // the style words applied to the input
    PositionSpec pos;
    std::optional<String> name;
    bool section = false;
    std::optional<bool> altSubmit, theme, redraw;
    std::optional<int> checked;              // 1, 0, -1
    std::optional<int> choose;               // lists and tabs
    std::optional<String> chooseText;        // DateTime: a date or "None"
    std::optional<Colour> textColour;        // isDefault: back to the default
    std::optional<Colour> background;        // isDefault: system default
    bool backgroundTrans = false;
    std::vector<int> tabStops;
    std::optional<char16_t> passwordChar;    // 0: turned off
    std::optional<int> limit;                // n characters; -1: no limit (the visible width
                                             // is a style: no horizontal auto-scroll)
    std::optional<int> hscrollWidth;
    std::optional<int> rangeMin, rangeMax;
    std::optional<int> tickInterval, line, page, thick;
    std::optional<int> toolTipSide;          // 0 top, 1 left, 2 bottom, 3 right
    std::optional<int> icon, imageList, count;
    std::optional<LvView> view;
    std::optional<String> className;
    std::optional<String> buddy1, buddy2;    // Slider: names of the buddy controls
    bool sortDesc = false, noSort = false, wantF2 = false, wantTab = false, wantCtrlA = false;
    std::optional<bool> hdr, readOnlyLv, noSortHdr;
};

enum class OptionError { InvalidOption, NotSupported };

// Default style bits of a new control of the type (visible child included).
void DefaultControlStyles(CtrlType type, uint32_t& style, uint32_t& exStyle, uint32_t& lvExStyle);

// Parses `text` for a control of `type`, starting from the styles already in `out`.
// onError(kind, word) decides whether parsing goes on (true) or stops (false, the result).
bool ParseControlOptions(CtrlType type, StringView text, ControlOptions& out,
                         const std::function<bool(OptionError, StringView)>& onError);

}  // namespace tdw::gui
