// Changing a window: WinSetTransparent, WinSetTransColor, WinSetAlwaysOnTop, WinSetStyle,
// WinSetExStyle, WinSetEnabled and WinSetRegion (one routine, told apart by the id).
#include <vector>
#include "gui/colour_parse.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/window_functions.h"
#include "windows/setting_values.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum SetId { kTransparent, kTransColor, kAlwaysOnTop, kStyle, kExStyle, kEnabled, kRegion };

bool IsOff(StringView t) { return NamesEqual(t, u"Off"); }

void SetLayered(HWND w, bool on) {
    LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
    LONG want = on ? (ex | WS_EX_LAYERED) : (ex & ~WS_EX_LAYERED);
    if (want != ex) SetWindowLongW(w, GWL_EXSTYLE, want);
}

struct LayeredState {
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
};
LayeredState CurrentLayered(HWND w) {
    LayeredState s;
    if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) GetLayeredWindowAttributes(w, &s.key, &s.alpha, &s.flags);
    return s;
}

// Applies the attributes; both off removes the layered style, which repaints the window.
void ApplyLayered(HWND w, const LayeredState& s) {
    if (!(s.flags & (LWA_ALPHA | LWA_COLORKEY))) {
        SetLayered(w, false);
        RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    SetLayered(w, true);
    SetLayeredWindowAttributes(w, s.key, s.alpha, s.flags);
}

// Region options: "Wn Hn" size, "Xn-Yn" points, "E" ellipse, "Rw-h" rounded corners,
// "Wind" the winding fill mode. Fewer than three points form a rectangle from W and H.
HRGN BuildRegion(StringView options, bool& valid) {
    valid = true;
    std::vector<POINT> points;
    int width = 0, height = 0, roundW = 0, roundH = 0;
    bool ellipse = false, rounded = false, winding = false;
    size_t i = 0;
    // A signed decimal number of `word` at `at`, which moves past it.
    auto number = [](StringView word, size_t& at) {
        size_t start = at;
        if (at < word.size() && word[at] == u'-') ++at;
        while (at < word.size() && word[at] >= u'0' && word[at] <= u'9') ++at;
        return int(TextToInteger(word.substr(start, at - start)));
    };
    while (i < options.size()) {
        while (i < options.size() && (options[i] == u' ' || options[i] == u'\t')) ++i;
        if (i >= options.size()) break;
        size_t end = i;
        while (end < options.size() && options[end] != u' ' && options[end] != u'\t') ++end;
        StringView word = options.substr(i, end - i);
        char16_t c = FoldAscii(word[0]);
        if (NamesEqual(word, u"Wind")) winding = true;
        else if (c == u'w' && word.size() > 1) width = int(TextToInteger(word.substr(1)));
        else if (c == u'h' && word.size() > 1) height = int(TextToInteger(word.substr(1)));
        else if (c == u'e' && word.size() == 1) ellipse = true;
        else if (c == u'r') {
            rounded = true;
            size_t at = 1;
            roundW = roundH = 30;
            if (word.size() > 1) {
                roundW = number(word, at);
                if (at < word.size() && word[at] == u'-') {
                    ++at;
                    roundH = number(word, at);
                }
            }
        } else {
            size_t at = 0;
            int x = number(word, at);
            if (at == 0 || at >= word.size() || word[at] != u'-') {
                valid = false;
                return nullptr;
            }
            ++at;
            size_t yStart = at;
            int y = number(word, at);
            if (at == yStart || at != word.size()) {
                valid = false;
                return nullptr;
            }
            points.push_back(POINT{x, y});
        }
        i = end;
    }
    if (points.size() >= 3 && !ellipse && !rounded)
        return CreatePolygonRgn(points.data(), int(points.size()), winding ? WINDING : ALTERNATE);
    int x = points.empty() ? 0 : points[0].x, y = points.empty() ? 0 : points[0].y;
    if (ellipse) return CreateEllipticRgn(x, y, x + width, y + height);
    if (rounded) return CreateRoundRectRgn(x, y, x + width, y + height, roundW, roundH);
    if (width <= 0 || height <= 0) {
        valid = false;
        return nullptr;
    }
    return CreateRectRgn(x, y, x + width, y + height);
}
}  // namespace

void FnWinSetFamily(ResultToken& result, Value** p, int count, int id) {
    HWND w;
    if (!TargetWindowArg(result, p, count, 1, w)) return;
    Value arg = lib::ArgOmitted(p, count, 0) ? Value() : Resolve(*p[0]);
    String text = ValueText(arg);
    switch (id) {
        case kTransparent: {
            LayeredState s = CurrentLayered(w);
            if (IsOff(text) || text.empty()) {
                s.flags &= ~LWA_ALPHA;
            } else {
                Value n;
                if (!ValueToNumber(arg, n)) return lib::RaiseParamError(result, 1, arg);
                int64_t alpha = ValueToInteger(n);
                s.alpha = BYTE(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
                s.flags |= LWA_ALPHA;
            }
            ApplyLayered(w, s);
            break;
        }
        case kTransColor: {
            LayeredState s = CurrentLayered(w);
            if (IsOff(text) || text.empty()) {
                s.flags &= ~LWA_COLORKEY;
            } else {
                StringView t = text;
                size_t blank = t.find_first_of(u" \t");
                auto colour = gui::ParseColour(t.substr(0, blank));
                if (!colour || colour->isDefault) return lib::RaiseParamError(result, 1, arg);
                s.key = colour->bgr;
                s.flags |= LWA_COLORKEY;
                if (blank != StringView::npos) {
                    StringView rest = t.substr(blank + 1);
                    while (!rest.empty() && (rest[0] == u' ' || rest[0] == u'\t')) rest.remove_prefix(1);
                    if (!rest.empty()) {
                        int64_t alpha = TextToInteger(rest);
                        s.alpha = BYTE(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
                        s.flags |= LWA_ALPHA;
                    }
                }
            }
            ApplyLayered(w, s);
            break;
        }
        case kAlwaysOnTop: {
            int mode;
            if (!ParseOnOffToggle(p, count, 0, mode)) return lib::RaiseParamError(result, 1, arg);
            bool topmost = GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST;
            bool want = mode == -1 ? !topmost : mode == 1;
            SetWindowPos(w, want ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        }
        case kStyle:
        case kExStyle: {
            int index = id == kStyle ? GWL_STYLE : GWL_EXSTYLE;
            LONG current = GetWindowLongW(w, index), wanted;
            if (!ParseStyleChange(arg, current, wanted)) return lib::RaiseParamError(result, 1, arg);
            if (wanted != current) {
                SetLastError(0);
                SetWindowLongW(w, index, wanted);
                if (GetWindowLongW(w, index) == current && GetLastError())
                    return RaiseLastOSError(result);
                SetWindowPos(w, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                InvalidateRect(w, nullptr, TRUE);
            }
            break;
        }
        case kEnabled: {
            int mode;
            if (!ParseOnOffToggle(p, count, 0, mode)) return lib::RaiseParamError(result, 1, arg);
            bool want = mode == -1 ? !IsWindowEnabled(w) : mode == 1;
            EnableWindow(w, want);
            break;
        }
        case kRegion: {
            if (text.empty()) {
                SetWindowRgn(w, nullptr, TRUE);
                break;
            }
            bool valid;
            HRGN region = BuildRegion(text, valid);
            if (!valid || !region) return lib::RaiseParamError(result, 1, arg);
            // The window owns the region from here on.
            if (!SetWindowRgn(w, region, TRUE)) {
                DeleteObject(region);
                return RaiseLastOSError(result);
            }
            break;
        }
    }
    ApplyWinDelay();
}

}  // namespace tdw::windows
