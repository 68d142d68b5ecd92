#include "gui/listview_options_parse.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

bool ParseRowOptions(StringView text, RowOptions& out, const std::function<bool(StringView)>& onError) {
    return ForEachOptionWord(text, [&](const OptionWord& w) {
        if (FlagWord(w, u"Select", out.select) || FlagWord(w, u"Focus", out.focus) || FlagWord(w, u"Check", out.check) ||
            FlagWord(w, u"Vis", out.vis))
            return true;
        if (WordStartsWith(w.text, u"Col")) {
            if (auto n = ParseOptionInteger(w.text.substr(3)); n && *n >= 1) {
                out.startColumn = int(*n);
                return true;
            }
        } else if (WordStartsWith(w.text, u"Icon")) {
            if (auto n = ParseOptionInteger(w.text.substr(4))) {
                out.icon = w.remove ? 0 : int(*n);
                return true;
            }
        }
        return onError(w.raw);
    });
}

bool ParseColumnOptions(StringView text, ColumnOptions& out, const std::function<bool(StringView)>& onError) {
    return ForEachOptionWord(text, [&](const OptionWord& w) {
        StringView t = w.text;
        bool on = !w.remove;
        if (WordEquals(t, u"Integer")) {
            out.sortType = on ? 1 : 0;
            if (on) out.align = ColAlign::Right;
        } else if (WordEquals(t, u"Float")) {
            out.sortType = on ? 2 : 0;
            if (on) out.align = ColAlign::Right;
        } else if (WordEquals(t, u"Text")) {
            out.sortType = 0;
            out.align = ColAlign::Left;
        } else if (WordEquals(t, u"Right")) out.align = on ? ColAlign::Right : ColAlign::Left;
        else if (WordEquals(t, u"Center")) out.align = on ? ColAlign::Center : ColAlign::Left;
        else if (WordEquals(t, u"Left")) out.align = ColAlign::Left;
        else if (WordEquals(t, u"Uni")) out.uni = on;
        else if (WordEquals(t, u"Desc")) out.desc = on;
        else if (WordEquals(t, u"Case")) out.caseMode = on ? 1 : 0;
        else if (WordEquals(t, u"CaseLocale")) out.caseMode = on ? 2 : 0;
        else if (WordEquals(t, u"Logical")) out.caseMode = on ? 3 : 0;
        else if (WordEquals(t, u"Sort")) {
            if (on) out.sortNow = true;
        } else if (WordEquals(t, u"SortDesc")) {
            if (on) out.sortNow = false;
        } else if (WordEquals(t, u"NoSort")) out.noSort = on;
        else if (WordEquals(t, u"Auto")) out.autoSize = ColSize::Auto;
        else if (WordEquals(t, u"AutoHdr")) out.autoSize = ColSize::AutoHdr;
        else if (WordEquals(t, u"IconRight")) out.iconRight = on;
        else if (WordStartsWith(t, u"Icon")) {
            auto n = ParseOptionInteger(t.substr(4));
            if (!n) return onError(w.raw);
            out.icon = on ? int(*n) : 0;
        } else if (auto n = ParseOptionInteger(t)) out.width = int(*n);
        else return onError(w.raw);
        return true;
    });
}

}  // namespace tdw::gui
