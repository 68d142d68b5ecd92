// ControlClick(Control-or-Pos, WinTitle, WinText, WhichButton, ClickCount, Options,
// ExcludeTitle, ExcludeText): posts mouse messages to a control without moving the mouse.
#include "lib/arg_values.h"
#include "lib/blank_words.h"
#include "objects/value_util.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/control_messages.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
struct ButtonMessages {
    UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP, dbl = WM_LBUTTONDBLCLK;
    WPARAM held = MK_LBUTTON;
    int wheel = 0;            // WHEEL_DELTA per notch, signed; 0 for buttons
    bool horizontal = false;
};

bool ParseButton(StringView w, ButtonMessages& b) {
    auto is = [&](const char16_t* a, const char16_t* c = nullptr) { return NamesEqual(w, a) || (c && NamesEqual(w, c)); };
    if (w.empty() || is(u"Left", u"L")) return true;
    if (is(u"Right", u"R")) b = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    else if (is(u"Middle", u"M")) b = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    else if (is(u"X1")) b = {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON1 | (WPARAM(XBUTTON1) << 16)};
    else if (is(u"X2")) b = {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON2 | (WPARAM(XBUTTON2) << 16)};
    else if (is(u"WheelUp", u"WU")) b.wheel = WHEEL_DELTA;
    else if (is(u"WheelDown", u"WD")) b.wheel = -WHEEL_DELTA;
    else if (is(u"WheelLeft", u"WL")) b.wheel = -WHEEL_DELTA, b.horizontal = true;
    else if (is(u"WheelRight", u"WR")) b.wheel = WHEEL_DELTA, b.horizontal = true;
    else return false;
    return true;
}

struct ClickOptions {
    bool noActivate = false, downOnly = false, upOnly = false, position = false;
    bool hasX = false, hasY = false;
    int x = 0, y = 0;
};

bool ParseClickOptions(StringView s, ClickOptions& o) {
    return lib::ForEachBlankWord(s, [&](StringView w) {
        char16_t c = FoldAscii(w[0]);
        if (NamesEqual(w, u"NA")) o.noActivate = true;
        else if (NamesEqual(w, u"Pos")) o.position = true;
        else if (NamesEqual(w, u"D")) o.downOnly = true;
        else if (NamesEqual(w, u"U")) o.upOnly = true;
        else if ((c == u'x' || c == u'y') && ClassifyNumber(w.substr(1), true, false, false) == TokenKind::Integer) {
            int n = int(TextToInteger(w.substr(1)));
            if (c == u'x') o.hasX = true, o.x = n;
            else o.hasY = true, o.y = n;
        } else return false;
        return true;
    });
}

// "X10 Y20" (either order, blanks between): a position in the window's client area.
bool ParsePosition(StringView s, POINT& pt) {
    ClickOptions o;
    if (!ParseClickOptions(s, o) || !o.hasX || !o.hasY || o.noActivate || o.downOnly || o.upOnly || o.position) return false;
    pt = POINT{o.x, o.y};
    return true;
}

// The deepest visible descendant under a point of the window's client area; the point is
// converted to that control's client area.
HWND ControlAtPoint(HWND window, POINT& pt) {
    HWND at = window;
    for (int depth = 0; depth < 64; ++depth) {
        HWND child = ChildWindowFromPointEx(at, pt, CWP_SKIPINVISIBLE);
        if (!child || child == at) break;
        MapWindowPoints(at, child, &pt, 1);
        at = child;
    }
    return at;
}

bool HasDoubleClicks(HWND c) { return (GetClassLongW(c, GCL_STYLE) & CS_DBLCLKS) != 0; }
}  // namespace

void FnControlClick(ResultToken& result, Value** p, int count, int) {
    String buttonText, optionText;
    if (!StrArg(result, p, count, 3, buttonText) || !StrArg(result, p, count, 5, optionText)) return;
    ButtonMessages button;
    if (!ParseButton(buttonText, button)) return lib::RaiseParamError(result, 4, Resolve(*p[3]));
    ClickOptions o;
    if (!ParseClickOptions(optionText, o)) return lib::RaiseParamError(result, 6, Resolve(*p[5]));
    int64_t clicks = 1;
    if (!lib::IntegerArg(result, p, count, 4, clicks)) return;

    HWND control = nullptr, window = nullptr;
    POINT pt{};
    bool atPoint = false;
    String controlText = lib::ArgOmitted(p, count, 0) || Resolve(*p[0]).IsObject() ? String() : ValueText(Resolve(*p[0]));
    POINT windowPoint;
    if (!controlText.empty() && ParsePosition(controlText, windowPoint)) {
        // A position, unless (without "Pos") a control of that name exists.
        WindowParams wp;
        if (ReadWindowParams(p, count, 1, 2, 6, 7, wp) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (!FindTargetWindow(result, wp, window)) return;
        HWND named = nullptr;
        if (!o.position && FindControlIn(window, controlText, named) != ExecResult::Ok) return lib::Raise(result, ExecResult::Fail);
        if (named) {
            control = named;
        } else {
            pt = windowPoint;
            control = ControlAtPoint(window, pt);
            atPoint = true;
        }
    } else {
        // Control, then WinTitle and WinText at 1 and 2, ExcludeTitle and ExcludeText at 6 and 7.
        Value* params[8];
        int n = count < 8 ? count : 8;
        for (int i = 0; i < n; ++i) params[i] = p[i];
        Value omitted = Value::Omitted();
        for (int i = n; i < 8; ++i) params[i] = &omitted;
        Value* reordered[5] = {params[0], params[1], params[2], params[6], params[7]};
        if (!ControlArg(result, reordered, 5, 0, 1, control)) return;
    }
    if (!atPoint) {
        RECT r{};
        GetClientRect(control, &r);
        pt.x = o.hasX ? o.x : (r.right - r.left) / 2;
        pt.y = o.hasY ? o.y : (r.bottom - r.top) / 2;
    }
    LPARAM where = MAKELPARAM(pt.x, pt.y);
    {
        AttachedInput attach(o.noActivate ? nullptr : control);
        if (button.wheel) {
            POINT screen = pt;
            ClientToScreen(control, &screen);
            UINT msg = button.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
            for (int64_t i = 0; i < clicks; ++i) {
                PostMessageW(control, msg, WPARAM(MAKEWPARAM(0, button.wheel)), MAKELPARAM(screen.x, screen.y));
                ApplyControlDelay();
            }
        } else {
            bool doubles = HasDoubleClicks(control);
            for (int64_t i = 0; i < clicks; ++i) {
                if (!o.upOnly) {
                    // The second click of a pair arrives as the double-click message, as the
                    // system would deliver a quick second click.
                    UINT down = (i % 2 == 1 && doubles) ? button.dbl : button.down;
                    PostMessageW(control, down, button.held, where);
                    ApplyControlDelay();
                }
                if (!o.downOnly) {
                    PostMessageW(control, button.up, button.held & 0xFFFF0000, where);
                    ApplyControlDelay();
                }
            }
        }
    }
}

}  // namespace tdw::windows
