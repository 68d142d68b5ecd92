#include "gui/listview_sort.h"
#include <unordered_map>
#include <vector>
#include "lib/text_compare_modes.h"
#include "objects/value_util.h"

namespace tdw::gui {

namespace {

struct SortContext {
    const LvColumn* col;
    bool descending;
    std::unordered_map<LPARAM, String>* texts;
    std::unordered_map<LPARAM, int64_t>* ints;
    std::unordered_map<LPARAM, double>* floats;
};

int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM ctx) {
    auto* c = reinterpret_cast<SortContext*>(ctx);
    int r;
    switch (c->col->type) {
        case SortType::Integer: {
            int64_t x = (*c->ints)[a], y = (*c->ints)[b];
            r = x < y ? -1 : x > y ? 1 : 0;
            break;
        }
        case SortType::Float: {
            double x = (*c->floats)[a], y = (*c->floats)[b];
            r = x < y ? -1 : x > y ? 1 : 0;
            break;
        }
        default: r = CompareCells(*c->col, (*c->texts)[a], (*c->texts)[b]); break;
    }
    return c->descending ? -r : r;
}

String CellText(HWND lv, int row, int col, int limit) {
    String buf(size_t(limit) + 1, u'\0');
    LVITEMW it{};
    it.iSubItem = col;
    it.pszText = reinterpret_cast<wchar_t*>(buf.data());
    it.cchTextMax = limit + 1;
    LRESULT n = SendMessageW(lv, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&it));
    buf.resize(size_t(n));
    return buf;
}

}  // namespace

int CompareCells(const LvColumn& col, StringView a, StringView b) {
    switch (col.type) {
        case SortType::Integer: {
            int64_t x = TextToInteger(a), y = TextToInteger(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case SortType::Float: {
            double x = TextToFloat(a), y = TextToFloat(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case SortType::Text: break;
    }
    lib::CaseSense mode = col.caseMode == SortCase::On       ? lib::CaseSense::On
                          : col.caseMode == SortCase::Locale  ? lib::CaseSense::Locale
                          : col.caseMode == SortCase::Logical ? lib::CaseSense::Logical
                                                              : lib::CaseSense::Off;
    return lib::CompareText(a, b, mode);
}

void SortListView(GuiControlType* lv, int column, bool descending) {
    HWND h = lv->hwnd;
    int rows = int(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
    if (rows < 2 || column < 0 || size_t(column) >= lv->columns.size()) return;
    const LvColumn& col = lv->columns[size_t(column)];
    // Every row gets a distinct item parameter so the system's sort can name rows.
    std::unordered_map<LPARAM, String> texts;
    std::unordered_map<LPARAM, int64_t> ints;
    std::unordered_map<LPARAM, double> floats;
    int limit = col.caseMode == SortCase::Logical ? 4094 : 8191;
    for (int r = 0; r < rows; ++r) {
        LVITEMW it{};
        it.mask = LVIF_PARAM;
        it.iItem = r;
        SendMessageW(h, LVM_GETITEMW, 0, LPARAM(&it));
        LPARAM key = it.lParam;
        if (key == 0 || texts.count(key) || ints.count(key) || floats.count(key)) {
            key = lv->nextItemParam++;
            it.lParam = key;
            SendMessageW(h, LVM_SETITEMW, 0, LPARAM(&it));
        }
        String text = CellText(h, r, column, limit);
        switch (col.type) {
            case SortType::Integer: ints[key] = TextToInteger(text); texts[key]; break;
            case SortType::Float: floats[key] = TextToFloat(text); texts[key]; break;
            default: texts[key] = std::move(text); break;
        }
    }
    SortContext ctx{&col, descending, &texts, &ints, &floats};
    SendMessageW(h, LVM_SORTITEMS, WPARAM(&ctx), LPARAM(CompareRows));
    lv->sortColumn = column;
    lv->sortDescending = descending;
}

}  // namespace tdw::gui
