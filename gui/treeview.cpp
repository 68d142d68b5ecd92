#include "gui/treeview.h"
#include <windows.h>
#include <commctrl.h>
#include "gui/gui_errors.h"
#include "gui/gui_type.h"
#include "gui/member_args.h"
#include "gui/option_words_parse.h"

namespace tdw::gui {

namespace {

enum : uint8_t { kAdd, kModify, kDelete, kGetNext, kGetPrev, kGetParent, kGetChild, kGetSelection, kGetCount, kGet,
                 kGetText, kSetImageList };

struct ItemOptions {
    std::optional<bool> select, vis, visFirst, bold, expand, check, sort;
    std::optional<int> icon;
    HTREEITEM insertAfter = TVI_LAST;
};

bool ParseItemOptions(StringView text, ItemOptions& o, bool allowSort) {
    return ForEachOptionWord(text, [&](const OptionWord& w) {
        if (WordEquals(w.text, u"First")) {
            o.insertAfter = TVI_FIRST;
            return true;
        }
        if (WordEquals(w.text, u"VisFirst")) {
            o.visFirst = !w.remove;
            return true;
        }
        if (FlagWord(w, u"Select", o.select) || FlagWord(w, u"Vis", o.vis) || FlagWord(w, u"Bold", o.bold) ||
            FlagWord(w, u"Expand", o.expand) || FlagWord(w, u"Check", o.check) || (allowSort && FlagWord(w, u"Sort", o.sort)))
            return true;
        if (WordStartsWith(w.text, u"Icon")) {
            if (auto n = ParseOptionInteger(w.text.substr(4))) {
                o.icon = w.remove ? 0 : int(*n);
                return true;
            }
        }
        if (auto n = ParseOptionInteger(w.text)) {
            o.insertAfter = HTREEITEM(intptr_t(*n));
            return true;
        }
        return ContinueAfterOptionError(w.raw);
    });
}

void ApplyItemOptions(HWND h, HTREEITEM item, const ItemOptions& o) {
    TVITEMW it{};
    it.hItem = item;
    it.mask = TVIF_HANDLE;
    if (o.bold) {
        it.mask |= TVIF_STATE;
        it.stateMask |= TVIS_BOLD;
        it.state |= *o.bold ? TVIS_BOLD : 0;
    }
    if (o.check) {
        it.mask |= TVIF_STATE;
        it.stateMask |= TVIS_STATEIMAGEMASK;
        it.state |= INDEXTOSTATEIMAGEMASK(*o.check ? 2 : 1);
    }
    if (o.icon) {
        it.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        it.iImage = it.iSelectedImage = *o.icon - 1;
    }
    if (it.mask != TVIF_HANDLE) SendMessageW(h, TVM_SETITEMW, 0, LPARAM(&it));
    if (o.expand) SendMessageW(h, TVM_EXPAND, *o.expand ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(item));
    if (o.select && *o.select) SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
    if (o.vis && *o.vis) SendMessageW(h, TVM_ENSUREVISIBLE, 0, LPARAM(item));
    if (o.visFirst && *o.visFirst) SendMessageW(h, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, LPARAM(item));
    if (o.sort && *o.sort) SendMessageW(h, TVM_SORTCHILDREN, FALSE, LPARAM(item));
}

HTREEITEM Next(HWND h, HTREEITEM item, UINT flag) { return HTREEITEM(SendMessageW(h, TVM_GETNEXTITEM, flag, LPARAM(item))); }

// The next item in full depth-first order.
HTREEITEM NextFull(HWND h, HTREEITEM item) {
    if (!item) return Next(h, nullptr, TVGN_ROOT);
    if (HTREEITEM child = Next(h, item, TVGN_CHILD)) return child;
    for (HTREEITEM cur = item; cur; cur = Next(h, cur, TVGN_PARENT))
        if (HTREEITEM sib = Next(h, cur, TVGN_NEXT)) return sib;
    return nullptr;
}

bool IsChecked(HWND h, HTREEITEM item) {
    return ((SendMessageW(h, TVM_GETITEMSTATE, WPARAM(item), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12) == 2;
}

HTREEITEM ItemArg(Value** p, int count, int i, bool& ok) {
    int64_t v;
    ok = ArgInt(p, count, i, 0, v);
    return HTREEITEM(intptr_t(v));
}

ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** p, int count) {
    auto* tv = static_cast<GuiControlType*>(self);
    if (!tv->hwnd) return ControlDestroyedError();
    HWND h = tv->hwnd;
    bool ok = true;
    auto setItem = [&](HTREEITEM i) { result.SetInt(int64_t(intptr_t(i))); };
    switch (id) {
        case kAdd: {
            String name = ArgText(p, count, 0);
            HTREEITEM parent = ItemArg(p, count, 1, ok);
            if (!ok) return ExecResult::Fail;
            ItemOptions o;
            if (!ParseItemOptions(ArgText(p, count, 2), o, false)) return ExecResult::Fail;
            TVINSERTSTRUCTW ins{};
            ins.hParent = parent ? parent : TVI_ROOT;
            ins.hInsertAfter = o.insertAfter;
            ins.item.mask = TVIF_TEXT;
            ins.item.pszText = reinterpret_cast<wchar_t*>(name.data());
            tv->suppressEvents = true;
            auto item = HTREEITEM(SendMessageW(h, TVM_INSERTITEMW, 0, LPARAM(&ins)));
            if (item) ApplyItemOptions(h, item, o);
            tv->suppressEvents = false;
            setItem(item);
            return ExecResult::Ok;
        }
        case kModify: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            if (count < 2) {
                tv->suppressEvents = true;
                bool sel = SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, LPARAM(item)) != 0;
                tv->suppressEvents = false;
                setItem(sel ? item : nullptr);
                return ExecResult::Ok;
            }
            ItemOptions o;
            if (!ParseItemOptions(ArgText(p, count, 1), o, true)) return ExecResult::Fail;
            tv->suppressEvents = true;
            if (ArgGiven(p, count, 2)) {
                String name = ArgText(p, count, 2);
                TVITEMW it{};
                it.mask = TVIF_HANDLE | TVIF_TEXT;
                it.hItem = item;
                it.pszText = reinterpret_cast<wchar_t*>(name.data());
                SendMessageW(h, TVM_SETITEMW, 0, LPARAM(&it));
            }
            ApplyItemOptions(h, item, o);
            tv->suppressEvents = false;
            setItem(item);
            return ExecResult::Ok;
        }
        case kDelete: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            tv->suppressEvents = true;
            BOOL done = BOOL(SendMessageW(h, TVM_DELETEITEM, 0, LPARAM(item ? item : TVI_ROOT)));
            tv->suppressEvents = false;
            result.SetInt(done ? 1 : 0);
            return ExecResult::Ok;
        }
        case kGetNext: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            String type = ArgText(p, count, 1);
            if (type.empty()) setItem(item ? Next(h, item, TVGN_NEXT) : Next(h, nullptr, TVGN_ROOT));
            else if ((type[0] | 0x20) == u'f') setItem(NextFull(h, item));
            else if ((type[0] | 0x20) == u'c') {
                HTREEITEM cur = NextFull(h, item);
                while (cur && !IsChecked(h, cur)) cur = NextFull(h, cur);
                setItem(cur);
            } else return ThrowParamError(2, ArgValue(p, count, 1));
            return ExecResult::Ok;
        }
        case kGetPrev: case kGetParent: case kGetChild: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            UINT flag = id == kGetPrev ? TVGN_PREVIOUS : id == kGetParent ? TVGN_PARENT : TVGN_CHILD;
            if (id == kGetChild && !item) setItem(Next(h, nullptr, TVGN_ROOT));
            else setItem(item ? Next(h, item, flag) : nullptr);
            return ExecResult::Ok;
        }
        case kGetSelection: setItem(Next(h, nullptr, TVGN_CARET)); return ExecResult::Ok;
        case kGetCount: result.SetInt(int64_t(SendMessageW(h, TVM_GETCOUNT, 0, 0))); return ExecResult::Ok;
        case kGet: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            Value attr = ArgValue(p, count, 1);
            UINT state = UINT(SendMessageW(h, TVM_GETITEMSTATE, WPARAM(item), ~LPARAM(0)));
            bool set;
            Value n;
            if (ValueToNumber(attr, n)) set = (state & UINT(ValueToInteger(n))) != 0;
            else {
                String a = ValueText(attr);
                char16_t c = a.empty() ? 0 : char16_t(a[0] | 0x20);
                if (c == u'b') set = state & TVIS_BOLD;
                else if (c == u'c') set = IsChecked(h, item);
                else if (c == u'e') set = state & TVIS_EXPANDED;
                else return ThrowParamError(2, attr);
            }
            setItem(set ? item : nullptr);
            return ExecResult::Ok;
        }
        case kGetText: {
            HTREEITEM item = ItemArg(p, count, 0, ok);
            if (!ok) return ExecResult::Fail;
            String buf(8192, u'\0');
            TVITEMW it{};
            it.mask = TVIF_HANDLE | TVIF_TEXT;
            it.hItem = item;
            it.pszText = reinterpret_cast<wchar_t*>(buf.data());
            it.cchTextMax = int(buf.size());
            if (!item || !SendMessageW(h, TVM_GETITEMW, 0, LPARAM(&it))) return FailedError();
            buf.resize(std::char_traits<char16_t>::length(buf.data()));
            result.SetText(buf);
            return ExecResult::Ok;
        }
        case kSetImageList: {
            int64_t il, which;
            if (!ArgInt(p, count, 0, 0, il) || !ArgInt(p, count, 1, TVSIL_NORMAL, which)) return ExecResult::Fail;
            result.SetInt(int64_t(SendMessageW(h, TVM_SETIMAGELIST, WPARAM(which), LPARAM(intptr_t(il)))));
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

}  // namespace

const MemberRow kTreeViewMembers[] = {
    {u"Add", Member, kAdd, kMemberMethod, 1, 3},
    {u"Modify", Member, kModify, kMemberMethod, 1, 3},
    {u"Delete", Member, kDelete, kMemberMethod, 0, 1},
    {u"GetNext", Member, kGetNext, kMemberMethod, 0, 2},
    {u"GetPrev", Member, kGetPrev, kMemberMethod, 1, 1},
    {u"GetParent", Member, kGetParent, kMemberMethod, 1, 1},
    {u"GetChild", Member, kGetChild, kMemberMethod, 1, 1},
    {u"GetSelection", Member, kGetSelection, kMemberMethod, 0, 0},
    {u"GetCount", Member, kGetCount, kMemberMethod, 0, 0},
    {u"Get", Member, kGet, kMemberMethod, 2, 2},
    {u"GetText", Member, kGetText, kMemberMethod, 1, 1},
    {u"SetImageList", Member, kSetImageList, kMemberMethod, 1, 2},
};
const size_t kTreeViewMemberCount = sizeof(kTreeViewMembers) / sizeof(kTreeViewMembers[0]);

}  // namespace tdw::gui
