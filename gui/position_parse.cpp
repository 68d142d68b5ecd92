#include "gui/position_parse.h"
#include <algorithm>
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

enum class Axis { X, Y, W, H, R };

// The position letter a word starts with and the rest of the word.
bool TakeAxis(StringView word, Axis& axis, StringView& rest) {
    if (word.empty()) return false;
    switch (word[0]) {
        case u'x': case u'X': case u'横': axis = Axis::X; break;
        case u'y': case u'Y': case u'纵': axis = Axis::Y; break;
        case u'w': case u'W': case u'宽': axis = Axis::W; break;
        case u'h': case u'H': case u'高': axis = Axis::H; break;
        case u'r': case u'R': case u'行': axis = Axis::R; break;
        default: return false;
    }
    rest = word.substr(1);
    return true;
}

// A number that may be empty (meaning 0), as after "XM" or "WP".
bool OptionalNumber(StringView s, int& n) {
    if (s.empty()) {
        n = 0;
        return true;
    }
    auto v = ParseOptionInteger(s);
    if (!v) return false;
    n = int(*v);
    return true;
}

bool StartsWith(StringView s, char16_t ascii, char16_t chinese) {
    return !s.empty() && (s[0] == ascii || s[0] == char16_t(ascii - 32) || (chinese && s[0] == chinese));
}

bool ParseCoord(StringView rest, Coord& c) {
    if (rest.empty()) return false;
    if (rest[0] == u'+') {
        StringView r = rest.substr(1);
        c.rel = CoordRel::After;
        c.plusMargin = StartsWith(r, u'm', u'边');
        if (c.plusMargin) r.remove_prefix(1);
        return OptionalNumber(r, c.n);
    }
    if (StartsWith(rest, u'm', u'边')) {
        c.rel = CoordRel::Margin;
        return OptionalNumber(rest.substr(1), c.n);
    }
    if (StartsWith(rest, u'p', u'上')) {
        c.rel = CoordRel::Prev;
        return OptionalNumber(rest.substr(1), c.n);
    }
    if (StartsWith(rest, u's', 0)) {
        c.rel = CoordRel::Section;
        return OptionalNumber(rest.substr(1), c.n);
    }
    auto v = ParseOptionInteger(rest);
    if (!v) return false;
    c.rel = CoordRel::Abs;
    c.n = int(*v);
    return true;
}

bool ParseSize(StringView rest, std::optional<int>& size, bool& prev) {
    if (StartsWith(rest, u'p', u'上')) {
        int n;
        if (!OptionalNumber(rest.substr(1), n)) return false;
        prev = true;
        size = n;
        return true;
    }
    auto v = ParseOptionInteger(rest);
    if (!v) return false;
    prev = false;
    size = int(*v);
    return true;
}

int Scale(int n, int dpi) { return MulDivRound(n, dpi, 96); }

}  // namespace

bool ParsePositionWord(StringView word, PositionSpec& pos, bool& bad) {
    Axis axis;
    StringView rest;
    bad = false;
    if (!TakeAxis(word, axis, rest)) return false;
    switch (axis) {
        case Axis::X: bad = !ParseCoord(rest, pos.x); break;
        case Axis::Y: bad = !ParseCoord(rest, pos.y); break;
        case Axis::W: bad = !ParseSize(rest, pos.w, pos.wPrev); break;
        case Axis::H: bad = !ParseSize(rest, pos.h, pos.hPrev); break;
        case Axis::R: {
            auto v = ParseOptionNumber(rest);
            if (v && *v >= 0) pos.rows = *v;
            else bad = true;
            break;
        }
    }
    return true;
}

void ScalePositionSpec(PositionSpec& pos, int dpi) {
    if (dpi == 96) return;
    pos.x.n = Scale(pos.x.n, dpi);
    pos.y.n = Scale(pos.y.n, dpi);
    if (pos.w) pos.w = Scale(*pos.w, dpi);
    if (pos.h) pos.h = Scale(*pos.h, dpi);
}

void ResolvePosition(const PositionSpec& pos, const LayoutState& L, int extraY, int& x, int& y) {
    // Before the first control the "previous control" is an empty box at the margins.
    int px = L.hasPrev ? L.prevX : L.marginX, py = L.hasPrev ? L.prevY : L.marginY;
    int pw = L.hasPrev ? L.prevW : 0, ph = L.hasPrev ? L.prevH : 0;
    const Coord &cx = pos.x, &cy = pos.y;
    if (cx.rel == CoordRel::None && cy.rel == CoordRel::None) {
        x = px;
        y = L.hasPrev ? py + ph + L.marginY + extraY : L.marginY;
        return;
    }
    switch (cx.rel) {
        case CoordRel::Abs: x = cx.n; break;
        case CoordRel::After: x = px + pw + cx.n + (cx.plusMargin ? L.marginX : 0); break;
        case CoordRel::Margin: x = L.marginX + cx.n; break;
        case CoordRel::Prev: x = px + cx.n; break;
        case CoordRel::Section: x = L.sectionX + cx.n; break;
        case CoordRel::None:
            switch (cy.rel) {
                case CoordRel::Abs: case CoordRel::Margin: x = L.maxRight + L.marginX; break;
                case CoordRel::After: x = px; break;
                case CoordRel::Prev: x = cy.n == 0 ? px + pw + L.marginX : px; break;
                case CoordRel::Section: x = L.sectionMaxRight + L.marginX; break;
                case CoordRel::None: break;
            }
            break;
    }
    switch (cy.rel) {
        case CoordRel::Abs: y = cy.n; break;
        case CoordRel::After: y = py + ph + cy.n + (cy.plusMargin ? L.marginY : 0); break;
        case CoordRel::Margin: y = L.marginY + cy.n; break;
        case CoordRel::Prev: y = py + cy.n; break;
        case CoordRel::Section: y = L.sectionY + cy.n; break;
        case CoordRel::None:
            switch (cx.rel) {
                case CoordRel::Abs: case CoordRel::Margin: y = L.maxBottom + L.marginY; break;
                case CoordRel::After: y = py; break;
                case CoordRel::Prev: y = cx.n == 0 ? py + ph + L.marginY : py; break;
                case CoordRel::Section: y = L.sectionMaxBottom + L.marginY; break;
                case CoordRel::None: break;
            }
            break;
    }
}

std::optional<int> ResolveWidth(const PositionSpec& pos, const LayoutState& L) {
    if (!pos.w) return std::nullopt;
    return pos.wPrev ? L.prevW + *pos.w : *pos.w;
}

std::optional<int> ResolveHeight(const PositionSpec& pos, const LayoutState& L) {
    if (!pos.h) return std::nullopt;
    return pos.hPrev ? L.prevH + *pos.h : *pos.h;
}

void RecordControl(LayoutState& L, int x, int y, int w, int h, bool startsSection) {
    L.hasPrev = true;
    L.prevX = x, L.prevY = y, L.prevW = w, L.prevH = h;
    L.maxRight = std::max(L.maxRight, x + w);
    L.maxBottom = std::max(L.maxBottom, y + h);
    if (startsSection) {
        L.sectionX = x, L.sectionY = y;
        L.sectionMaxRight = x + w, L.sectionMaxBottom = y + h;
    } else {
        L.sectionMaxRight = std::max(L.sectionMaxRight, x + w);
        L.sectionMaxBottom = std::max(L.sectionMaxBottom, y + h);
    }
}

}  // namespace tdw::gui
