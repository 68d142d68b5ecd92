// The position language of Gui controls ("x+10", "xm y20 w666 r20", "横边 行20 宽666") and
// the automatic layout that turns it into a control's coordinates.
#pragma once
#include <optional>
#include "exec/text.h"

namespace tdw::gui {

// How one coordinate was written.
enum class CoordRel : uint8_t {
    None,     // not given
    Abs,      // X n
    After,    // X+ n: after the previous control (X+M n adds the margin too)
    Margin,   // XM n
    Prev,     // XP n
    Section,  // XS n
};

struct Coord {
    CoordRel rel = CoordRel::None;
    int n = 0;
    bool plusMargin = false;  // X+M n
};

struct PositionSpec {
    Coord x, y;
    std::optional<int> w, h;  // absolute sizes, or additions for WP/HP
    bool wPrev = false, hPrev = false;
    std::optional<double> rows;
};

// Reads one position word (its letter and value). Returns false when the word is not a
// position word; `bad` is set when it is one but its value is malformed.
bool ParsePositionWord(StringView word, PositionSpec& pos, bool& bad);

// The record of earlier controls that relative positions refer to.
struct LayoutState {
    bool hasPrev = false;
    int prevX = 0, prevY = 0, prevW = 0, prevH = 0;
    int maxRight = 0, maxBottom = 0;  // of all controls
    int sectionX = 0, sectionY = 0;
    int sectionMaxRight = 0, sectionMaxBottom = 0;
    int marginX = 0, marginY = 0;
};

// Multiplies every written number of the position by dpi/96 (rounded like the system's MulDiv).
void ScalePositionSpec(PositionSpec& pos, int dpi);

// The control's x and y. `extraY` is added when neither coordinate is given (8 pixels for a
// Text after a Text).
void ResolvePosition(const PositionSpec& pos, const LayoutState& layout, int extraY, int& x, int& y);
// Width and height from W/H and WP/HP; nullopt where the control's natural size applies.
std::optional<int> ResolveWidth(const PositionSpec& pos, const LayoutState& layout);
std::optional<int> ResolveHeight(const PositionSpec& pos, const LayoutState& layout);

// Records a new control in the layout; `startsSection` begins a new section at it.
void RecordControl(LayoutState& layout, int x, int y, int w, int h, bool startsSection);

}  // namespace tdw::gui
