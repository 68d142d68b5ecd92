// ListViewGetContent(Options, Control, WinTitle, WinText, ExcludeTitle, ExcludeText): the
// rows of a list view as text (rows on lines, cells separated by tabs), or counts.
#include <windows.h>
#include <commctrl.h>
#include "lib/arg_values.h"
#include "lib/blank_words.h"
#include "objects/value_util.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/listview_remote.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
struct ContentOptions {
    bool selected = false, focused = false, count = false;
    int column = 0;  // one-based; 0 = every column
    bool columnWord = false;  // "Col" without a number: with Count, the column count
};

bool ParseContentOptions(StringView s, ContentOptions& o) {
    return lib::ForEachBlankWord(s, [&](StringView w) {
        if (NamesEqual(w, u"Selected")) o.selected = true;
        else if (NamesEqual(w, u"Focused")) o.focused = true;
        else if (NamesEqual(w, u"Count")) o.count = true;
        else if (w.size() >= 3 && NamesEqual(w.substr(0, 3), u"Col")) {
            StringView n = w.substr(3);
            if (n.empty()) o.columnWord = true;
            else if (ClassifyNumber(n, false, false, false) != TokenKind::Integer || TextToInteger(n) < 1) return false;
            else o.column = int(TextToInteger(n));
        }
        return true;
    });
}

// The rows the options choose, in order.
std::vector<int> ChosenRows(const ListViewReader& lv, const ContentOptions& o) {
    std::vector<int> rows;
    if (o.focused) {
        int f = lv.FocusedRow();
        if (f >= 0) rows.push_back(f);
    } else if (o.selected) {
        for (int r = lv.NextRow(-1, LVNI_SELECTED); r >= 0; r = lv.NextRow(r, LVNI_SELECTED)) {
            rows.push_back(r);
            if (rows.size() > size_t(lv.RowCount())) break;  // a misbehaving control
        }
    } else {
        int n = lv.RowCount();
        for (int r = 0; r < n; ++r) rows.push_back(r);
    }
    return rows;
}
}  // namespace

void FnListViewGetContent(ResultToken& result, Value** p, int count, int) {
    String optionText;
    if (!StrArg(result, p, count, 0, optionText)) return;
    ContentOptions o;
    if (!ParseContentOptions(optionText, o)) return lib::RaiseParamError(result, 1, Resolve(*p[0]));
    HWND c;
    if (!ControlArg(result, p, count, 1, 2, c)) return;
    ListViewReader lv(c);
    if (o.count) {
        if (o.focused) return result.SetInt(lv.FocusedRow() + 1);
        if (o.selected) return result.SetInt(lv.SelectedCount());
        if (o.columnWord) return result.SetInt(lv.ColumnCount());
        return result.SetInt(lv.RowCount());
    }
    if (!lv.ok()) return RaiseLastOSError(result);
    int columns = lv.ColumnCount();
    if (o.column > columns) return lib::RaiseParamError(result, 1, Resolve(*p[0]));
    String out;
    bool firstRow = true;
    for (int row : ChosenRows(lv, o)) {
        if (!firstRow) out += u'\n';
        firstRow = false;
        int from = o.column ? o.column - 1 : 0, to = o.column ? o.column : columns;
        for (int col = from; col < to; ++col) {
            if (col > from) out += u'\t';
            String cell;
            lv.CellText(row, col, cell);
            out += cell;
        }
    }
    result.SetText(out);
}

}  // namespace tdw::windows
