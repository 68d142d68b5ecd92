#include "gui/gui_options.h"
#include "app/app_hooks.h"
#include "app/thread_stack.h"
#include "gui/gui_errors.h"
#include "gui/gui_show.h"
#include "gui/gui_type.h"
#include "gui/window_options_parse.h"

namespace tdw::gui {

namespace {

bool BadParent() { return ThrowError(ErrorClass::Error, u"父窗口无效或不存在。") == ExecResult::Ok; }

// MinSize/MaxSize: the client size given, the current one, or the one at the first Show.
void SizeLimit(GuiType* gui, const WindowOption& o, int& w, int& h) {
    if (o.remove) {
        w = h = kUnsetSize;
        return;
    }
    if (!o.width && !o.height) {
        if (gui->firstShowPending) {
            w = h = kSizeAtFirstShow;
        } else {
            RECT r;
            GetClientRect(gui->hwnd, &r);
            w = r.right;
            h = r.bottom;
        }
        return;
    }
    if (o.width) w = gui->Scale(*o.width);
    if (o.height) h = gui->Scale(*o.height);
}

}  // namespace

ExecResult ApplyGuiOptions(GuiType* gui, StringView options) {
    WindowStyles styles{gui->style, gui->exStyle};
    uint32_t oldStyle = gui->style, oldEx = gui->exStyle;
    bool failed = false;
    HWND newOwner = gui->owner;
    bool ownerChanged = false;
    ForEachOptionWord(options, [&](const OptionWord& w) {
        auto opt = ParseWindowOption(w);
        if (!opt) {
            if (ContinueAfterOptionError(w.raw)) return true;
            failed = true;
            return false;
        }
        if (opt->kind == WindowOptionKind::Owner || opt->kind == WindowOptionKind::Parent) {
            if (!opt->remove) {
                HWND target = opt->hasNumber ? HWND(intptr_t(opt->number)) : nullptr;
                if (!opt->hasNumber && opt->kind == WindowOptionKind::Owner) target = HWND(app::MainWindowHandle());
                if (!target || !IsWindow(target) || (gui->hwnd && target == gui->hwnd)) {
                    if (BadParent()) return true;
                    failed = true;
                    return false;
                }
                newOwner = target;
            } else {
                newOwner = nullptr;
            }
            ownerChanged = true;
        }
        ApplyWindowStyleBits(*opt, styles);
        switch (opt->kind) {
            case WindowOptionKind::Theme: gui->useTheme = !opt->remove; break;
            case WindowOptionKind::DPIScale: gui->dpiScale = !opt->remove; break;
            case WindowOptionKind::LastFound:
                if (gui->hwnd) app::CurrentControl().lastFoundWindow = uintptr_t(gui->hwnd);
                else gui->pendingLastFound = true;
                break;
            case WindowOptionKind::OwnDialogs:
                if (gui->hwnd) app::CurrentControl().dialogOwner = opt->remove ? 0 : uintptr_t(gui->hwnd);
                else gui->pendingOwnDialogs = opt->remove ? 0 : 1;
                break;
            case WindowOptionKind::MinSize: SizeLimit(gui, *opt, gui->minW, gui->minH); break;
            case WindowOptionKind::MaxSize: SizeLimit(gui, *opt, gui->maxW, gui->maxH); break;
            case WindowOptionKind::AlwaysOnTop:
                if (gui->hwnd)
                    SetWindowPos(gui->hwnd, opt->remove ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            case WindowOptionKind::Disabled:
                if (gui->hwnd) EnableWindow(gui->hwnd, opt->remove);
                break;
            default: break;
        }
        return true;
    });
    gui->style = styles.style;
    gui->exStyle = styles.exStyle;
    if (failed) return ExecResult::Fail;
    if (!gui->hwnd) {
        gui->owner = newOwner;
        return ExecResult::Ok;
    }
    HWND h = gui->hwnd;
    if (ownerChanged) {
        if (gui->style & WS_CHILD) {
            SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR(gui->style & ~WS_VISIBLE) | (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE));
            SetParent(h, newOwner);
        } else {
            if (oldStyle & WS_CHILD) SetParent(h, nullptr);
            SetWindowLongPtrW(h, GWLP_HWNDPARENT, LONG_PTR(newOwner));
        }
        gui->owner = newOwner;
    }
    uint32_t keep = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
    if (gui->style != oldStyle) {
        LONG_PTR cur = GetWindowLongPtrW(h, GWL_STYLE);
        SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR((gui->style & ~keep) | (uint32_t(cur) & keep)));
    }
    if (gui->exStyle != oldEx) {
        LONG_PTR cur = GetWindowLongPtrW(h, GWL_EXSTYLE);
        SetWindowLongPtrW(h, GWL_EXSTYLE, LONG_PTR((gui->exStyle & ~WS_EX_TOPMOST) | (uint32_t(cur) & WS_EX_TOPMOST)));
    }
    if ((gui->style != oldStyle || gui->exStyle != oldEx) && IsWindowVisible(h) && !IsIconic(h)) {
        // The frame changes while the client area keeps its size.
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return ExecResult::Ok;
}

}  // namespace tdw::gui
