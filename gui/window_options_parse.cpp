#include "gui/window_options_parse.h"

namespace tdw::gui {

namespace {

struct WordRow {
    const char16_t* english;
    const char16_t* chinese;
    WindowOptionKind kind;
};

// Words that are complete by themselves.
constexpr WordRow kPlainWords[] = {
    {u"AlwaysOnTop", u"置顶", WindowOptionKind::AlwaysOnTop},
    {u"Border", u"边框", WindowOptionKind::Border},
    {u"Caption", u"标题栏", WindowOptionKind::Caption},
    {u"Disabled", u"禁用", WindowOptionKind::Disabled},
    {u"LastFound", u"上一窗口", WindowOptionKind::LastFound},
    {u"MaximizeBox", u"最大化按钮", WindowOptionKind::MaximizeBox},
    {u"MinimizeBox", u"最小化按钮", WindowOptionKind::MinimizeBox},
    {u"OwnDialogs", u"弹窗", WindowOptionKind::OwnDialogs},
    {u"Resize", u"可调整", WindowOptionKind::Resize},
    {u"SysMenu", u"系统菜单", WindowOptionKind::SysMenu},
    {u"Theme", u"主题", WindowOptionKind::Theme},
    {u"ToolWindow", u"工具窗口", WindowOptionKind::ToolWindow},
    {u"DPIScale", u"像素缩放", WindowOptionKind::DPIScale},
};

// Words that may carry a suffix.
constexpr WordRow kPrefixWords[] = {
    {u"Owner", u"置父", WindowOptionKind::Owner},
    {u"Parent", u"父窗口", WindowOptionKind::Parent},
    {u"MinSize", u"最小尺寸", WindowOptionKind::MinSize},
    {u"MaxSize", u"最大尺寸", WindowOptionKind::MaxSize},
};

// "W", "WxH", "xH", "Wx" or nothing.
bool ParseSize(StringView rest, WindowOption& opt) {
    size_t x = rest.find_first_of(u"xX");
    StringView w = x == StringView::npos ? rest : rest.substr(0, x);
    StringView h = x == StringView::npos ? StringView() : rest.substr(x + 1);
    if (!w.empty()) {
        auto n = ParseOptionInteger(w);
        if (!n) return false;
        opt.width = int(*n);
    }
    if (!h.empty()) {
        auto n = ParseOptionInteger(h);
        if (!n) return false;
        opt.height = int(*n);
    }
    return true;
}

}  // namespace

std::optional<WindowOption> ParseWindowOption(const OptionWord& word) {
    WindowOption opt;
    opt.remove = word.remove;
    StringView text = word.text;
    if (text.empty()) return std::nullopt;
    for (const auto& row : kPlainWords) {
        if (WordEquals(text, row.english) || text == row.chinese) {
            opt.kind = row.kind;
            return opt;
        }
    }
    for (const auto& row : kPrefixWords) {
        StringView rest;
        if (WordStartsWith(text, row.english)) rest = text.substr(std::char_traits<char16_t>::length(row.english));
        else if (text.substr(0, std::char_traits<char16_t>::length(row.chinese)) == row.chinese)
            rest = text.substr(std::char_traits<char16_t>::length(row.chinese));
        else continue;
        opt.kind = row.kind;
        if (row.kind == WindowOptionKind::MinSize || row.kind == WindowOptionKind::MaxSize) {
            if (!ParseSize(rest, opt)) return std::nullopt;
            return opt;
        }
        if (!rest.empty()) {
            auto n = ParseOptionInteger(rest);
            if (!n) return std::nullopt;
            opt.hasNumber = true;
            opt.number = *n;
        }
        return opt;
    }
    if (text[0] == u'E' || text[0] == u'e') {
        auto n = ParseOptionInteger(text.substr(1));
        if (!n) return std::nullopt;
        opt.kind = WindowOptionKind::ExStyle;
        opt.hasNumber = true;
        opt.number = *n;
        return opt;
    }
    if (auto n = ParseOptionInteger(text)) {
        opt.kind = WindowOptionKind::Style;
        opt.hasNumber = true;
        opt.number = *n;
        return opt;
    }
    return std::nullopt;
}

void ApplyWindowStyleBits(const WindowOption& opt, WindowStyles& s) {
    auto set = [&](uint32_t& target, uint32_t bits) {
        if (opt.remove) target &= ~bits;
        else target |= bits;
    };
    switch (opt.kind) {
        case WindowOptionKind::AlwaysOnTop: set(s.exStyle, ws::kExTopmost); break;
        case WindowOptionKind::Border: set(s.style, ws::kBorder); break;
        case WindowOptionKind::Caption: set(s.style, ws::kCaption); break;
        case WindowOptionKind::Disabled: set(s.style, ws::kDisabled); break;
        case WindowOptionKind::MaximizeBox: set(s.style, opt.remove ? ws::kMaximizeBox : ws::kMaximizeBox | ws::kSysMenu); break;
        case WindowOptionKind::MinimizeBox: set(s.style, opt.remove ? ws::kMinimizeBox : ws::kMinimizeBox | ws::kSysMenu); break;
        case WindowOptionKind::Resize: set(s.style, ws::kSizeBox | ws::kMaximizeBox); break;
        case WindowOptionKind::SysMenu: set(s.style, ws::kSysMenu); break;
        case WindowOptionKind::ToolWindow: set(s.exStyle, ws::kExToolWindow); break;
        case WindowOptionKind::ExStyle: set(s.exStyle, uint32_t(opt.number)); break;
        case WindowOptionKind::Style: set(s.style, uint32_t(opt.number)); break;
        case WindowOptionKind::Owner:
            if (!opt.remove && (s.style & ws::kChild)) s.style = (s.style & ~ws::kChild) | ws::kPopup;
            break;
        case WindowOptionKind::Parent:
            if (opt.remove) s.style = (s.style & ~ws::kChild) | ws::kPopup;
            else s.style = (s.style & ~ws::kPopup) | ws::kChild;
            break;
        default: break;
    }
}

}  // namespace tdw::gui
