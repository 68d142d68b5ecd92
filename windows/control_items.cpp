// Items of list boxes, combo boxes and tab controls (add, delete, find, choose, read) and the
// edit-control functions.
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "lib/arg_values.h"
#include "objects/array.h"
#include "objects/value_util.h"
#include "platform/fs_wide.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/control_messages.h"
#include "windows/listview_remote.h"
#include "windows/window_attributes.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
enum ItemId { kAdd, kDelete, kFind, kChooseIndex, kChooseString, kGetIndex, kGetChoice, kGetItems };
enum EditId { kLineCount, kCurrentLine, kCurrentCol, kGetLine, kSelectedText, kPaste };

enum class Kind { Other, ListBox, ComboBox, Tab, ListView };

bool ContainsFolded(StringView text, StringView part) {
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (NamesEqual(text.substr(i, part.size()), part)) return true;
    return false;
}

Kind KindOf(HWND c) {
    String cls = WindowClass(c);
    if (NamesEqual(cls, u"SysListView32")) return Kind::ListView;
    if (NamesEqual(cls, u"SysTabControl32")) return Kind::Tab;
    if (ContainsFolded(cls, u"Combo")) return Kind::ComboBox;
    if (ContainsFolded(cls, u"List")) return Kind::ListBox;
    return Kind::Other;
}

void RaiseUnsupported(ResultToken& result, StringView kinds) {
    lib::RaiseError(result, ErrorClass::TargetError, u"The control is not a " + String(kinds) + u".");
}

void RaiseItemNotFound(ResultToken& result, const Value& v) {
    String t = ValueText(v);
    lib::RaiseError(result, ErrorClass::TargetError, u"Item not found.", t);
}

// Tells the control's parent that the selection changed, as a user's choice would.
void NotifySelectionChange(HWND c, Kind kind) {
    HWND parent = GetParent(c);
    if (!parent) return;
    WPARAM id = WPARAM(GetDlgCtrlID(c)) & 0xFFFF;
    if (kind == Kind::ComboBox) {
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(c));
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(c));
    } else {
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), LPARAM(c));
    }
}

String ItemText(HWND c, Kind kind, WPARAM index) {
    UINT lengthMsg = kind == Kind::ComboBox ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT textMsg = kind == Kind::ComboBox ? CB_GETLBTEXT : LB_GETTEXT;
    LRESULT length = AskControl(c, lengthMsg, index);
    if (length < 0) return String();
    std::vector<wchar_t> buf(size_t(length) + 1);
    LRESULT got = AskControl(c, textMsg, index, LPARAM(buf.data()));
    if (got < 0) return String();
    return platform::FromWide(buf.data(), size_t(got) <= size_t(length) ? size_t(got) : size_t(length));
}

bool IsMultiSelect(HWND c) { return GetWindowLongW(c, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
}  // namespace

void FnControlItems(ResultToken& result, Value** p, int count, int id) {
    bool takesValue = id <= kChooseString;
    HWND c;
    if (!ControlArg(result, p, count, takesValue ? 1 : 0, takesValue ? 2 : 1, c)) return;
    Value arg = takesValue && !lib::ArgOmitted(p, count, 0) ? Resolve(*p[0]) : Value();
    Kind kind = KindOf(c);
    bool combo = kind == Kind::ComboBox;
    bool listOrCombo = combo || kind == Kind::ListBox;
    bool tabAllowed = id == kChooseIndex || id == kGetIndex;
    bool listViewAllowed = id == kGetItems;
    if (!listOrCombo && !(tabAllowed && kind == Kind::Tab) && !(listViewAllowed && kind == Kind::ListView))
        return RaiseUnsupported(result, tabAllowed ? u"ListBox, ComboBox or Tab" : u"ListBox or ComboBox");
    switch (id) {
        case kAdd: {
            String text = ValueText(arg);
            LRESULT at = AskControl(c, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, LPARAM(platform::WideZ(text).c_str()));
            if (at < 0) return RaiseLastOSError(result);
            result.SetInt(int64_t(at) + 1);
            break;
        }
        case kDelete: {
            int64_t n = ValueToInteger(arg);
            if (n < 1 || AskControl(c, combo ? CB_DELETESTRING : LB_DELETESTRING, WPARAM(n - 1)) < 0)
                return lib::RaiseParamError(result, 1, arg);
            break;
        }
        case kFind: {
            String text = ValueText(arg);
            LRESULT at =
                AskControl(c, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(platform::WideZ(text).c_str()));
            if (at < 0) return RaiseItemNotFound(result, arg);
            return result.SetInt(int64_t(at) + 1);
        }
        case kChooseIndex: {
            Value n;
            if (!ValueToNumber(arg, n)) return lib::RaiseParamError(result, 1, arg);
            int64_t index = ValueToInteger(n);
            if (index < 0) return lib::RaiseParamError(result, 1, arg);
            if (kind == Kind::Tab) {
                if (index < 1 || index > AskControl(c, TCM_GETITEMCOUNT, 0, 0, 0)) return lib::RaiseParamError(result, 1, arg);
                // Setting the focus makes the control notify its own parent, which works
                // across processes where a forwarded notification would not.
                DWORD_PTR answer;
                SendToControl(c, TCM_SETCURFOCUS, WPARAM(index - 1), 0, answer);
                if (AskControl(c, TCM_GETCURSEL) != index - 1) SendToControl(c, TCM_SETCURSEL, WPARAM(index - 1), 0, answer);
                break;
            }
            LRESULT rc;
            if (!combo && IsMultiSelect(c))
                rc = index == 0 ? AskControl(c, LB_SETSEL, FALSE, -1) : AskControl(c, LB_SETSEL, TRUE, LPARAM(index - 1));
            else
                rc = AskControl(c, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(index - 1));
            if (index > 0 && rc < 0) return lib::RaiseParamError(result, 1, arg);
            NotifySelectionChange(c, kind);
            break;
        }
        case kChooseString: {
            String text = ValueText(arg);
            LRESULT at;
            if (!combo && IsMultiSelect(c)) {
                at = AskControl(c, LB_FINDSTRING, WPARAM(-1), LPARAM(platform::WideZ(text).c_str()));
                if (at >= 0) AskControl(c, LB_SETSEL, TRUE, at);
            } else {
                at = AskControl(c, combo ? CB_SELECTSTRING : LB_SELECTSTRING, WPARAM(-1),
                                LPARAM(platform::WideZ(text).c_str()));
            }
            if (at < 0) return RaiseItemNotFound(result, arg);
            NotifySelectionChange(c, kind);
            result.SetInt(int64_t(at) + 1);
            break;
        }
        case kGetIndex: {
            UINT msg = kind == Kind::Tab ? TCM_GETCURSEL : combo ? CB_GETCURSEL : LB_GETCURSEL;
            LRESULT at = AskControl(c, msg);
            return result.SetInt(at < 0 ? 0 : int64_t(at) + 1);
        }
        case kGetChoice: {
            LRESULT at = AskControl(c, combo ? CB_GETCURSEL : LB_GETCURSEL);
            if (at < 0) return result.SetEmpty();
            return result.SetText(ItemText(c, kind, WPARAM(at)));
        }
        case kGetItems: {
            auto* items = new Array();
            if (kind == Kind::ListView) {
                std::vector<String> rows;
                if (!ReadListViewColumn(c, 0, rows)) {
                    items->Release();
                    return RaiseLastOSError(result);
                }
                for (String& r : rows) items->AppendValue(Value(r));
            } else {
                LRESULT n = AskControl(c, combo ? CB_GETCOUNT : LB_GETCOUNT);
                for (LRESULT i = 0; i < n; ++i) items->AppendValue(Value(ItemText(c, kind, WPARAM(i))));
            }
            return result.AdoptObject(items);
        }
    }
    ApplyControlDelay();
}

void FnEditFunctions(ResultToken& result, Value** p, int count, int id) {
    bool takesValue = id == kGetLine || id == kPaste;
    HWND c;
    if (!ControlArg(result, p, count, takesValue ? 1 : 0, takesValue ? 2 : 1, c)) return;
    Value arg = takesValue ? Resolve(*p[0]) : Value();
    switch (id) {
        case kLineCount: return result.SetInt(AskControl(c, EM_GETLINECOUNT, 0, 0, 0));
        case kCurrentLine: return result.SetInt(AskControl(c, EM_LINEFROMCHAR, WPARAM(-1), 0, 0) + 1);
        case kCurrentCol: {
            DWORD start = 0;
            DWORD_PTR answer;
            // The system carries EM_GETSEL's pointers across processes.
            SendToControl(c, EM_GETSEL, WPARAM(&start), 0, answer);
            LRESULT line = AskControl(c, EM_LINEFROMCHAR, start, 0, 0);
            LRESULT lineStart = AskControl(c, EM_LINEINDEX, WPARAM(line), 0, 0);
            return result.SetInt(int64_t(start) - int64_t(lineStart) + 1);
        }
        case kGetLine: {
            Value n;
            if (!ValueToNumber(arg, n) || ValueToInteger(n) < 1) return lib::RaiseParamError(result, 1, arg);
            int64_t line = ValueToInteger(n) - 1;
            if (line >= AskControl(c, EM_GETLINECOUNT, 0, 0, 0)) return lib::RaiseParamError(result, 1, arg);
            LRESULT index = AskControl(c, EM_LINEINDEX, WPARAM(line));
            LRESULT length = index < 0 ? 0 : AskControl(c, EM_LINELENGTH, WPARAM(index), 0, 0);
            if (length <= 0) return result.SetEmpty();
            // The line is cut from the whole text: WM_GETTEXT crosses processes reliably,
            // where EM_GETLINE's buffer does not come back whole under every system.
            String all = ControlText(c, false);
            if (size_t(index) >= all.size()) return result.SetEmpty();
            return result.SetText(all.substr(size_t(index), size_t(length)));
        }
        case kSelectedText: {
            DWORD start = 0, end = 0;
            DWORD_PTR answer;
            SendToControl(c, EM_GETSEL, WPARAM(&start), LPARAM(&end), answer);
            String all = ControlText(c, false);
            if (start > all.size()) start = DWORD(all.size());
            if (end > all.size()) end = DWORD(all.size());
            return result.SetText(end > start ? all.substr(start, end - start) : String());
        }
        case kPaste: {
            String text = ValueText(arg);
            DWORD_PTR answer;
            SendToControl(c, EM_REPLACESEL, TRUE, LPARAM(platform::WideZ(text).c_str()), answer);
            break;
        }
    }
    ApplyControlDelay();
}

}  // namespace tdw::windows
