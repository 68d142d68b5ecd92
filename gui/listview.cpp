#include "gui/listview.h"
#include <algorithm>
#include <cmath>
#include "gui/gui_errors.h"
#include "gui/gui_events.h"
#include "gui/gui_type.h"
#include "gui/listview_options_parse.h"
#include "gui/listview_sort.h"
#include "gui/member_args.h"

namespace tdw::gui {

namespace {

enum : uint8_t { kAdd, kInsert, kModify, kDelete, kGetNext, kGetCount, kGetText, kInsertCol, kModifyCol, kDeleteCol,
                 kSetImageList };

int RowCount(HWND h) { return int(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)); }
int ColumnCount(HWND h) {
    HWND header = HWND(SendMessageW(h, LVM_GETHEADER, 0, 0));
    return header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void SetState(HWND h, int row, UINT mask, UINT state) {
    LVITEMW it{};
    it.stateMask = mask;
    it.state = state;
    SendMessageW(h, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&it));
}

// Applies row options and column texts to an existing row. False if a step failed.
bool ApplyRow(GuiControlType* lv, int row, const RowOptions& o, Value** cols, int colCount) {
    HWND h = lv->hwnd;
    bool ok = true;
    for (int i = 0; i < colCount; ++i) {
        Value v = Resolve(*cols[i]);
        if (v.IsOmitted()) continue;
        String text = ValueText(v);
        LVITEMW it{};
        it.iSubItem = o.startColumn - 1 + i;
        it.pszText = reinterpret_cast<wchar_t*>(text.data());
        if (!SendMessageW(h, LVM_SETITEMTEXTW, WPARAM(row), LPARAM(&it))) ok = false;
    }
    if (o.select) SetState(h, row, LVIS_SELECTED, *o.select ? LVIS_SELECTED : 0);
    if (o.focus) SetState(h, row, LVIS_FOCUSED, *o.focus ? LVIS_FOCUSED : 0);
    if (o.check) SetState(h, row, LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(*o.check ? 2 : 1));
    if (o.icon) {
        LVITEMW it{};
        it.mask = LVIF_IMAGE;
        it.iItem = row;
        it.iImage = *o.icon - 1;
        SendMessageW(h, LVM_SETITEMW, 0, LPARAM(&it));
    }
    if (o.vis && *o.vis) SendMessageW(h, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    return ok;
}

bool ParseRow(StringView text, RowOptions& o) {
    return ParseRowOptions(text, o, [](StringView w) { return ContinueAfterOptionError(w); });
}

// Add/Insert: a new row before `pos` (zero-based; at the end when beyond).
ExecResult InsertRow(GuiControlType* lv, ResultToken& result, int pos, Value** p, int count) {
    RowOptions o;
    if (!ParseRow(ArgText(p, count, 0), o)) return ExecResult::Fail;
    HWND h = lv->hwnd;
    if (lv->reserveCount > 0) {
        SendMessageW(h, LVM_SETITEMCOUNT, WPARAM(lv->reserveCount), LVSICF_NOINVALIDATEALL);
        lv->reserveCount = 0;
    }
    String first;
    int firstIdx = -1;
    if (o.startColumn == 1 && count > 1) {
        Value v = Resolve(*p[1]);
        if (!v.IsOmitted()) first = ValueText(v);
        firstIdx = 1;
    }
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = pos;
    it.pszText = reinterpret_cast<wchar_t*>(first.data());
    it.lParam = lv->nextItemParam++;
    if (o.icon) {
        it.mask |= LVIF_IMAGE;
        it.iImage = *o.icon - 1;
    }
    lv->suppressEvents = true;
    int row = int(SendMessageW(h, LVM_INSERTITEMW, 0, LPARAM(&it)));
    if (row >= 0) {
        RowOptions rest = o;
        rest.icon.reset();
        int skip = firstIdx > 0 ? 2 : 1;
        if (firstIdx > 0) rest.startColumn = 2;
        ApplyRow(lv, row, rest, p + skip, count - skip);
    }
    lv->suppressEvents = false;
    result.SetInt(row + 1);
    return ExecResult::Ok;
}

void ApplyColumnOptions(GuiControlType* lv, int col, const ColumnOptions& o, const String* title) {
    HWND h = lv->hwnd;
    LvColumn& c = lv->columns[size_t(col)];
    if (o.sortType) c.type = SortType(*o.sortType);
    if (o.caseMode) c.caseMode = SortCase(*o.caseMode);
    if (o.uni) c.uni = *o.uni;
    if (o.desc) c.desc = *o.desc;
    if (o.noSort) c.noSort = *o.noSort;
    LVCOLUMNW lc{};
    if (o.align) {
        lc.mask |= LVCF_FMT;
        lc.fmt = *o.align == ColAlign::Right ? LVCFMT_RIGHT : *o.align == ColAlign::Center ? LVCFMT_CENTER : LVCFMT_LEFT;
    }
    String t;
    if (title) {
        t = *title;
        lc.mask |= LVCF_TEXT;
        lc.pszText = reinterpret_cast<wchar_t*>(t.data());
    }
    if (o.icon) {
        lc.mask |= LVCF_IMAGE | LVCF_FMT;
        lc.fmt |= *o.icon > 0 ? LVCFMT_IMAGE : 0;
        lc.iImage = *o.icon - 1;
    }
    if (o.iconRight) {
        lc.mask |= LVCF_FMT;
        if (*o.iconRight) lc.fmt |= LVCFMT_BITMAP_ON_RIGHT;
    }
    if (lc.mask) SendMessageW(h, LVM_SETCOLUMNW, WPARAM(col), LPARAM(&lc));
    GuiType* gui = lv->gui;
    if (o.width) SendMessageW(h, LVM_SETCOLUMNWIDTH, WPARAM(col), MAKELPARAM(gui ? gui->Scale(*o.width) : *o.width, 0));
    else if (o.autoSize)
        SendMessageW(h, LVM_SETCOLUMNWIDTH, WPARAM(col), *o.autoSize == ColSize::Auto ? LVSCW_AUTOSIZE : LVSCW_AUTOSIZE_USEHEADER);
    if (o.sortNow) SortListView(lv, col, !*o.sortNow);
}

bool IsReport(HWND h) { return (GetWindowLongPtrW(h, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT; }

ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** p, int count) {
    auto* lv = static_cast<GuiControlType*>(self);
    if (!lv->hwnd) return ControlDestroyedError();
    HWND h = lv->hwnd;
    switch (id) {
        case kAdd: return InsertRow(lv, result, RowCount(h), p, count);
        case kInsert: {
            int64_t row;
            if (!ArgInt(p, count, 0, 0, row)) return ExecResult::Fail;
            if (row < 1) return ThrowParamError(1, ArgValue(p, count, 0));
            return InsertRow(lv, result, int(row - 1), p + 1, count - 1);
        }
        case kModify: {
            int64_t row;
            if (!ArgInt(p, count, 0, 0, row)) return ExecResult::Fail;
            if (row < 0) return ThrowParamError(1, ArgValue(p, count, 0));
            RowOptions o;
            if (!ParseRow(ArgText(p, count, 1), o)) return ExecResult::Fail;
            bool ok = true;
            lv->suppressEvents = true;
            if (row == 0) {
                for (int r = 0, n = RowCount(h); r < n; ++r) ok = ApplyRow(lv, r, o, p + 2, count - 2) && ok;
            } else if (row > RowCount(h)) ok = false;
            else ok = ApplyRow(lv, int(row - 1), o, p + 2, count - 2);
            lv->suppressEvents = false;
            result.SetInt(ok ? 1 : 0);
            return ExecResult::Ok;
        }
        case kDelete: {
            lv->suppressEvents = true;
            BOOL ok;
            if (!ArgGiven(p, count, 0)) ok = BOOL(SendMessageW(h, LVM_DELETEALLITEMS, 0, 0));
            else {
                int64_t row;
                if (!ArgInt(p, count, 0, 0, row)) {
                    lv->suppressEvents = false;
                    return ExecResult::Fail;
                }
                if (row < 1) {
                    lv->suppressEvents = false;
                    return ThrowParamError(1, ArgValue(p, count, 0));
                }
                ok = BOOL(SendMessageW(h, LVM_DELETEITEM, WPARAM(row - 1), 0));
            }
            lv->suppressEvents = false;
            result.SetInt(ok ? 1 : 0);
            return ExecResult::Ok;
        }
        case kGetNext: {
            int64_t start;
            if (!ArgInt(p, count, 0, 0, start)) return ExecResult::Fail;
            String type = ArgText(p, count, 1);
            int n = RowCount(h);
            int from = int(start < 0 ? 0 : start);
            if (type.empty()) {
                LRESULT r = SendMessageW(h, LVM_GETNEXTITEM, WPARAM(from - 1), LVNI_SELECTED);
                result.SetInt(int64_t(r) + 1);
            } else if (type[0] == u'F' || type[0] == u'f') {
                LRESULT r = SendMessageW(h, LVM_GETNEXTITEM, WPARAM(from - 1), LVNI_FOCUSED);
                result.SetInt(int64_t(r) + 1);
            } else if (type[0] == u'C' || type[0] == u'c') {
                int found = 0;
                for (int r = from; r < n && !found; ++r)
                    if ((SendMessageW(h, LVM_GETITEMSTATE, WPARAM(r), LVIS_STATEIMAGEMASK) >> 12) == 2) found = r + 1;
                result.SetInt(found);
            } else return ThrowParamError(2, ArgValue(p, count, 1));
            return ExecResult::Ok;
        }
        case kGetCount: {
            String mode = ArgText(p, count, 0);
            if (mode.empty()) result.SetInt(RowCount(h));
            else if (mode.size() >= 3 && (mode[0] | 0x20) == u'c' && (mode[1] | 0x20) == u'o' && (mode[2] | 0x20) == u'l')
                result.SetInt(ColumnCount(h));
            else if ((mode[0] | 0x20) == u's') result.SetInt(SendMessageW(h, LVM_GETSELECTEDCOUNT, 0, 0));
            else return ThrowParamError(1, ArgValue(p, count, 0));
            return ExecResult::Ok;
        }
        case kGetText: {
            int64_t row, col;
            if (!ArgInt(p, count, 0, 0, row) || !ArgInt(p, count, 1, 1, col)) return ExecResult::Fail;
            if (row < 0) return ThrowParamError(1, ArgValue(p, count, 0));
            if (col < 1) return ThrowParamError(2, ArgValue(p, count, 1));
            String buf(8192, u'\0');
            if (row == 0) {
                LVCOLUMNW lc{};
                lc.mask = LVCF_TEXT;
                lc.pszText = reinterpret_cast<wchar_t*>(buf.data());
                lc.cchTextMax = int(buf.size());
                if (!SendMessageW(h, LVM_GETCOLUMNW, WPARAM(col - 1), LPARAM(&lc))) return FailedError();
                buf.resize(std::char_traits<char16_t>::length(buf.data()));
            } else {
                if (row > RowCount(h) || col > ColumnCount(h)) return FailedError();
                LVITEMW it{};
                it.iSubItem = int(col - 1);
                it.pszText = reinterpret_cast<wchar_t*>(buf.data());
                it.cchTextMax = int(buf.size());
                LRESULT n = SendMessageW(h, LVM_GETITEMTEXTW, WPARAM(row - 1), LPARAM(&it));
                buf.resize(size_t(n));
            }
            result.SetText(buf);
            return ExecResult::Ok;
        }
        case kInsertCol: {
            int64_t col;
            if (!ArgInt(p, count, 0, 0, col)) return ExecResult::Fail;
            int n = ColumnCount(h);
            if (n >= kMaxListViewColumns) {
                result.SetInt(0);
                return ExecResult::Ok;
            }
            int pos = (!ArgGiven(p, count, 0) || col < 1 || col > n) ? n : int(col - 1);
            ColumnOptions o;
            if (!ParseColumnOptions(ArgText(p, count, 1), o, [](StringView w) { return ContinueAfterOptionError(w); }))
                return ExecResult::Fail;
            int made = ListViewInsertColumn(lv, pos, ArgText(p, count, 2));
            if (made < 0) {
                result.SetInt(0);
                return ExecResult::Ok;
            }
            ApplyColumnOptions(lv, made, o, nullptr);
            result.SetInt(made + 1);
            return ExecResult::Ok;
        }
        case kModifyCol: {
            if (count == 0 || !ArgGiven(p, count, 0)) {
                if (IsReport(h))
                    for (int c = 0, n = ColumnCount(h); c < n; ++c) SendMessageW(h, LVM_SETCOLUMNWIDTH, WPARAM(c), LVSCW_AUTOSIZE);
                result.SetInt(1);
                return ExecResult::Ok;
            }
            int64_t col;
            if (!ArgInt(p, count, 0, 0, col)) return ExecResult::Fail;
            if (col < 1 || col > ColumnCount(h)) {
                result.SetInt(0);
                return ExecResult::Ok;
            }
            if (count < 2 || (!ArgGiven(p, count, 1) && !ArgGiven(p, count, 2))) {
                SendMessageW(h, LVM_SETCOLUMNWIDTH, WPARAM(col - 1), LVSCW_AUTOSIZE);
                result.SetInt(1);
                return ExecResult::Ok;
            }
            ColumnOptions o;
            if (!ParseColumnOptions(ArgText(p, count, 1), o, [](StringView w) { return ContinueAfterOptionError(w); }))
                return ExecResult::Fail;
            String title = ArgText(p, count, 2);
            ApplyColumnOptions(lv, int(col - 1), o, ArgGiven(p, count, 2) ? &title : nullptr);
            result.SetInt(1);
            return ExecResult::Ok;
        }
        case kDeleteCol: {
            int64_t col;
            if (!ArgInt(p, count, 0, 0, col)) return ExecResult::Fail;
            bool ok = col >= 1 && col <= ColumnCount(h) && SendMessageW(h, LVM_DELETECOLUMN, WPARAM(col - 1), 0);
            if (ok) lv->columns.erase(lv->columns.begin() + long(col - 1));
            if (ok && lv->sortColumn == int(col - 1)) lv->sortColumn = -1;
            result.SetInt(ok ? 1 : 0);
            return ExecResult::Ok;
        }
        case kSetImageList: {
            int64_t il, which;
            if (!ArgInt(p, count, 0, 0, il) || !ArgInt(p, count, 1, -1, which)) return ExecResult::Fail;
            if (which < 0) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(HIMAGELIST(intptr_t(il)), &cx, &cy);
                which = cx > GetSystemMetrics(SM_CXSMICON) ? LVSIL_NORMAL : LVSIL_SMALL;
            }
            result.SetInt(int64_t(SendMessageW(h, LVM_SETIMAGELIST, WPARAM(which), LPARAM(intptr_t(il)))));
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

}  // namespace

const MemberRow kListViewMembers[] = {
    {u"Add", Member, kAdd, kMemberMethod, 0, kAnyParamCount},
    {u"添加", Member, kAdd, kMemberMethod, 0, kAnyParamCount},
    {u"Insert", Member, kInsert, kMemberMethod, 1, kAnyParamCount},
    {u"插入", Member, kInsert, kMemberMethod, 1, kAnyParamCount},
    {u"Modify", Member, kModify, kMemberMethod, 2, kAnyParamCount},
    {u"调整", Member, kModify, kMemberMethod, 2, kAnyParamCount},
    {u"Delete", Member, kDelete, kMemberMethod, 0, 1},
    {u"删除", Member, kDelete, kMemberMethod, 0, 1},
    {u"GetNext", Member, kGetNext, kMemberMethod, 0, 2},
    {u"获取下一项", Member, kGetNext, kMemberMethod, 0, 2},
    {u"GetCount", Member, kGetCount, kMemberMethod, 0, 1},
    {u"获取总数", Member, kGetCount, kMemberMethod, 0, 1},
    {u"GetText", Member, kGetText, kMemberMethod, 1, 2},
    {u"获取文本", Member, kGetText, kMemberMethod, 1, 2},
    {u"InsertCol", Member, kInsertCol, kMemberMethod, 1, 3},
    {u"插入列", Member, kInsertCol, kMemberMethod, 1, 3},
    {u"ModifyCol", Member, kModifyCol, kMemberMethod, 0, 3},
    {u"调整列", Member, kModifyCol, kMemberMethod, 0, 3},
    {u"DeleteCol", Member, kDeleteCol, kMemberMethod, 1, 1},
    {u"删除列", Member, kDeleteCol, kMemberMethod, 1, 1},
    {u"SetImageList", Member, kSetImageList, kMemberMethod, 1, 2},
    {u"设置图片列表", Member, kSetImageList, kMemberMethod, 1, 2},
};
const size_t kListViewMemberCount = sizeof(kListViewMembers) / sizeof(kListViewMembers[0]);

int ListViewInsertColumn(GuiControlType* lv, int pos, StringView title) {
    if (int(lv->columns.size()) >= kMaxListViewColumns) return -1;
    String t(title);
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT | LVCF_FMT;
    lc.fmt = LVCFMT_LEFT;
    lc.pszText = reinterpret_cast<wchar_t*>(t.data());
    int made = int(SendMessageW(lv->hwnd, LVM_INSERTCOLUMNW, WPARAM(pos), LPARAM(&lc)));
    if (made < 0) return -1;
    lv->columns.insert(lv->columns.begin() + made, LvColumn{});
    if (lv->sortColumn >= made) ++lv->sortColumn;
    // Sized to its header (and contents). The system's own "use header" size makes the last
    // column fill the rest of the view, which would leave nothing for columns added later.
    if (IsReport(lv->hwnd)) {
        int width = int(SendMessageW(lv->hwnd, LVM_GETSTRINGWIDTHW, 0, LPARAM(t.c_str()))) + 15;
        if (SendMessageW(lv->hwnd, LVM_GETITEMCOUNT, 0, 0) > 0) {
            SendMessageW(lv->hwnd, LVM_SETCOLUMNWIDTH, WPARAM(made), LVSCW_AUTOSIZE);
            width = std::max(width, int(SendMessageW(lv->hwnd, LVM_GETCOLUMNWIDTH, WPARAM(made), 0)));
        }
        SendMessageW(lv->hwnd, LVM_SETCOLUMNWIDTH, WPARAM(made), MAKELPARAM(width, 0));
    }
    return made;
}

int ListViewRowsHeight(HWND h, double rows) {
    // The height of one row, measured on a temporary row (the control is still empty).
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    it.pszText = const_cast<wchar_t*>(L"X");
    int itemH = 0;
    int row = int(SendMessageW(h, LVM_INSERTITEMW, 0, LPARAM(&it)));
    if (row >= 0) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        if (SendMessageW(h, LVM_GETITEMRECT, WPARAM(row), LPARAM(&r))) itemH = r.bottom - r.top;
        SendMessageW(h, LVM_DELETEITEM, WPARAM(row), 0);
    }
    if (itemH <= 0) itemH = 16;
    HWND header = HWND(SendMessageW(h, LVM_GETHEADER, 0, 0));
    RECT hr{};
    if (header && (GetWindowLongPtrW(h, GWL_STYLE) & LVS_NOCOLUMNHEADER) == 0) GetWindowRect(header, &hr);
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    int frame = (wr.bottom - wr.top) - cr.bottom;
    // What the list view reports for that many rows (header, rows, frame), plus 4.
    return int(hr.bottom - hr.top) + int(std::lround(rows * itemH)) + frame + 4;
}

bool ListViewNotify(GuiControlType* lv, NMHDR* nm, LRESULT& result) {
    GuiType* gui = lv->gui;
    if (!gui) return false;
    auto raise = [&](GuiEvent e, LPARAM info, int state = 0) {
        if (lv->handlers.Has(int(e))) PostGuiEvent(gui, lv->index, e, info, state);
    };
    switch (nm->code) {
        case NM_CLICK: case NM_DBLCLK: {
            auto* ia = reinterpret_cast<NMITEMACTIVATE*>(nm);
            raise(nm->code == UINT(NM_CLICK) ? GuiEvent::Click : GuiEvent::DoubleClick, ia->iItem < 0 ? 0 : ia->iItem + 1);
            break;
        }
        case LVN_COLUMNCLICK: {
            auto* nl = reinterpret_cast<NMLISTVIEW*>(nm);
            int col = nl->iSubItem;
            if (!lv->noSortClicks && col >= 0 && size_t(col) < lv->columns.size() && !lv->columns[size_t(col)].noSort) {
                const LvColumn& c = lv->columns[size_t(col)];
                bool desc = c.desc;
                if (col == lv->sortColumn && !c.uni) desc = !lv->sortDescending;
                SortListView(lv, col, desc);
            }
            raise(GuiEvent::ColClick, col + 1);
            break;
        }
        case LVN_ITEMCHANGED: {
            if (lv->suppressEvents) break;
            auto* nl = reinterpret_cast<NMLISTVIEW*>(nm);
            if (!(nl->uChanged & LVIF_STATE) || nl->iItem < 0) break;
            UINT changed = nl->uNewState ^ nl->uOldState;
            int row = nl->iItem + 1;
            if (changed & LVIS_SELECTED) raise(GuiEvent::ItemSelect, row, (nl->uNewState & LVIS_SELECTED) ? 1 : 0);
            if ((changed & LVIS_FOCUSED) && (nl->uNewState & LVIS_FOCUSED)) raise(GuiEvent::ItemFocus, row);
            if ((changed & LVIS_STATEIMAGEMASK) && (nl->uOldState & LVIS_STATEIMAGEMASK))
                raise(GuiEvent::ItemCheck, row, ((nl->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0);
            break;
        }
        case LVN_ENDLABELEDITW: {
            auto* di = reinterpret_cast<NMLVDISPINFOW*>(nm);
            if (di->item.pszText) {
                raise(GuiEvent::ItemEdit, di->item.iItem + 1);
                result = TRUE;
                return true;
            }
            break;
        }
        case NM_SETFOCUS: raise(GuiEvent::Focus, 0); break;
        case NM_KILLFOCUS: raise(GuiEvent::LoseFocus, 0); break;
    }
    return false;
}

}  // namespace tdw::gui
