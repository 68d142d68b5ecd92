#include "gui/control_value.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <ole2.h>
#include <olectl.h>
#include <algorithm>
#include "exec/text_compare.h"
#include "gui/activex_host.h"
#include "gui/gui_errors.h"
#include "interop/com_object.h"
#include "gui/gui_tabs.h"
#include "gui/gui_type.h"
#include "gui/option_words_parse.h"
#include "objects/array.h"
#include "objects/value_util.h"

namespace tdw::gui {

namespace {

String CrLfToLf(String s) {
    String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') continue;
        out.push_back(s[i]);
    }
    return out;
}

String LfToCrLf(StringView s) {
    String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r')) out.push_back(u'\r');
        out.push_back(s[i]);
    }
    return out;
}

bool IsMultiLineEdit(GuiControlType* c) {
    return c->type == CtrlType::Edit && (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & ES_MULTILINE);
}

String Digits(int v, int width) {
    String s(size_t(width), u'0');
    for (int i = width - 1; i >= 0; --i, v /= 10) s[size_t(i)] = char16_t(u'0' + v % 10);
    return s;
}

String DateText(const SYSTEMTIME& t, bool withTime) {
    String s = Digits(t.wYear, 4) + Digits(t.wMonth, 2) + Digits(t.wDay, 2);
    if (withTime) s += Digits(t.wHour, 2) + Digits(t.wMinute, 2) + Digits(t.wSecond, 2);
    return s;
}

// "YYYY[MM[DD[HH[MI[SS]]]]]" -> SYSTEMTIME; missing parts are the start of the period.
bool ParseDate(StringView s, SYSTEMTIME& t) {
    if (s.size() < 4 || s.size() > 14 || s.size() % 2) return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9') return false;
    auto part = [&](size_t at, size_t len, int dflt) {
        if (at + len > s.size()) return dflt;
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - u'0');
        return v;
    };
    t = SYSTEMTIME{};
    t.wYear = WORD(part(0, 4, 0));
    t.wMonth = WORD(part(4, 2, 1));
    t.wDay = WORD(part(6, 2, 1));
    t.wHour = WORD(part(8, 2, 0));
    t.wMinute = WORD(part(10, 2, 0));
    t.wSecond = WORD(part(12, 2, 0));
    return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wHour < 24 && t.wMinute < 60 &&
           t.wSecond < 60;
}

String HotkeyText(WORD hk) {
    BYTE vk = LOBYTE(hk), mods = HIBYTE(hk);
    if (!vk) return String();
    String s;
    if (mods & HOTKEYF_SHIFT) s += u"+";
    if (mods & HOTKEYF_CONTROL) s += u"^";
    if (mods & HOTKEYF_ALT) s += u"!";
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        s.push_back(char16_t(vk >= 'A' ? vk + 32 : vk));
        return s;
    }
    UINT sc = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    wchar_t name[64];
    LONG lp = LONG(sc << 16) | ((mods & HOTKEYF_EXT) ? (1 << 24) : 0);
    int n = sc ? GetKeyNameTextW(lp, name, 64) : 0;
    if (n > 0) return s + String(reinterpret_cast<const char16_t*>(name), size_t(n));
    static const char16_t kHex[] = u"0123456789ABCDEF";
    s += u"sc";
    s.push_back(kHex[(sc >> 8) & 0xF]);
    s.push_back(kHex[(sc >> 4) & 0xF]);
    s.push_back(kHex[sc & 0xF]);
    return s;
}

WORD ParseHotkeyText(StringView s) {
    BYTE mods = 0;
    size_t i = 0;
    for (; i < s.size() && i + 1 < s.size(); ++i) {
        if (s[i] == u'+') mods |= HOTKEYF_SHIFT;
        else if (s[i] == u'^') mods |= HOTKEYF_CONTROL;
        else if (s[i] == u'!') mods |= HOTKEYF_ALT;
        else break;
    }
    StringView key = s.substr(i);
    if (key.empty()) return 0;
    BYTE vk = 0;
    if (key.size() == 1) {
        SHORT r = VkKeyScanW(wchar_t(key[0]));
        vk = r == -1 ? 0 : LOBYTE(r);
    } else if (key.size() > 1 && (key[0] == u'F' || key[0] == u'f')) {
        if (auto n = ParseOptionInteger(key.substr(1)); n && *n >= 1 && *n <= 24) vk = BYTE(VK_F1 + *n - 1);
    }
    return MAKEWORD(vk, mods);
}

// The other radio buttons of the group a radio belongs to.
std::vector<GuiControlType*> RadioGroup(GuiControlType* c) {
    std::vector<GuiControlType*> group;
    GuiType* gui = c->gui;
    if (!gui) return group;
    int start = c->index;
    while (start > 0) {
        GuiControlType* cur = gui->controls[size_t(start)];
        if (GetWindowLongPtrW(cur->hwnd, GWL_STYLE) & WS_GROUP) break;
        if (gui->controls[size_t(start - 1)]->type != CtrlType::Radio) break;
        --start;
    }
    for (size_t i = size_t(start); i < gui->controls.size(); ++i) {
        GuiControlType* cur = gui->controls[i];
        if (cur->type != CtrlType::Radio) break;
        if (int(i) != start && (GetWindowLongPtrW(cur->hwnd, GWL_STYLE) & WS_GROUP)) break;
        group.push_back(cur);
    }
    return group;
}

ExecResult NeedNumber(const Value& v, Value& n) {
    if (!ValueToNumber(v, n)) return ThrowTypeError(u"Number", v);
    return ExecResult::Ok;
}

int SelectedIndex(GuiControlType* c) {
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ComboBox: return int(SendMessageW(c->hwnd, CB_GETCURSEL, 0, 0));
        case CtrlType::ListBox:
            if (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL))
                return int(SendMessageW(c->hwnd, LB_GETCARETINDEX, 0, 0));
            return int(SendMessageW(c->hwnd, LB_GETCURSEL, 0, 0));
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: return int(SendMessageW(c->hwnd, TCM_GETCURSEL, 0, 0));
        default: return -1;
    }
}

String ItemText(GuiControlType* c, int i) {
    if (i < 0) return String();
    HWND h = c->hwnd;
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ComboBox: {
            LRESULT n = SendMessageW(h, CB_GETLBTEXTLEN, WPARAM(i), 0);
            if (n == CB_ERR) return String();
            String s(size_t(n) + 1, u'\0');
            SendMessageW(h, CB_GETLBTEXT, WPARAM(i), LPARAM(s.data()));
            s.resize(size_t(n));
            return s;
        }
        case CtrlType::ListBox: {
            LRESULT n = SendMessageW(h, LB_GETTEXTLEN, WPARAM(i), 0);
            if (n == LB_ERR) return String();
            String s(size_t(n) + 1, u'\0');
            SendMessageW(h, LB_GETTEXT, WPARAM(i), LPARAM(s.data()));
            s.resize(size_t(n));
            return s;
        }
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: {
            String s(1024, u'\0');
            TCITEMW ti{};
            ti.mask = TCIF_TEXT;
            ti.pszText = reinterpret_cast<wchar_t*>(s.data());
            ti.cchTextMax = 1024;
            if (!SendMessageW(h, TCM_GETITEMW, WPARAM(i), LPARAM(&ti))) return String();
            s.resize(std::char_traits<char16_t>::length(s.data()));
            return s;
        }
        default: return String();
    }
}

int ItemCount(GuiControlType* c) {
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ComboBox: return int(SendMessageW(c->hwnd, CB_GETCOUNT, 0, 0));
        case CtrlType::ListBox: return int(SendMessageW(c->hwnd, LB_GETCOUNT, 0, 0));
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3: return int(SendMessageW(c->hwnd, TCM_GETITEMCOUNT, 0, 0));
        default: return 0;
    }
}

// Other picture formats (JPEG, GIF, …) through OLE's picture loader; a bitmap the caller owns.
HANDLE LoadPictureFile(const wchar_t* path, int cx, int cy) {
    IPicture* pic = nullptr;
    if (FAILED(OleLoadPicturePath(const_cast<LPOLESTR>(path), nullptr, 0, 0, IID_IPicture, reinterpret_cast<void**>(&pic))) ||
        !pic)
        return nullptr;
    OLE_HANDLE handle = 0;
    SHORT type = 0;
    HANDLE copy = nullptr;
    if (SUCCEEDED(pic->get_Type(&type)) && type == PICTYPE_BITMAP && SUCCEEDED(pic->get_Handle(&handle)))
        copy = CopyImage(HANDLE(uintptr_t(handle)), IMAGE_BITMAP, cx, cy, LR_COPYRETURNORG);
    pic->Release();
    return copy;
}

}  // namespace

String WindowText(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    String s(size_t(n) + 1, u'\0');
    n = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(s.data()), n + 1);
    s.resize(size_t(n > 0 ? n : 0));
    return s;
}

ExecResult GetControlValue(GuiControlType* c, ResultToken& r) {
    HWND h = c->hwnd;
    switch (c->type) {
        case CtrlType::CheckBox: case CtrlType::Radio: {
            LRESULT s = SendMessageW(h, BM_GETCHECK, 0, 0);
            r.SetInt(s == BST_CHECKED ? 1 : s == BST_INDETERMINATE ? -1 : 0);
            break;
        }
        case CtrlType::DDL: case CtrlType::ComboBox: case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            r.SetInt(SelectedIndex(c) + 1);
            break;
        case CtrlType::ListBox:
            if (GetWindowLongPtrW(h, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
                int n = int(SendMessageW(h, LB_GETSELCOUNT, 0, 0));
                std::vector<INT> sel(size_t(n > 0 ? n : 0));
                if (n > 0) SendMessageW(h, LB_GETSELITEMS, WPARAM(n), LPARAM(sel.data()));
                auto* arr = new Array();
                for (INT i : sel) arr->AppendValue(Value(int64_t(i) + 1));
                r.AdoptObject(arr);
            } else {
                r.SetInt(int(SendMessageW(h, LB_GETCURSEL, 0, 0)) + 1);
            }
            break;
        case CtrlType::Edit: {
            String t = WindowText(h);
            r.SetText(IsMultiLineEdit(c) ? CrLfToLf(t) : t);
            break;
        }
        case CtrlType::DateTime: {
            SYSTEMTIME t{};
            r.SetText(SendMessageW(h, DTM_GETSYSTEMTIME, 0, LPARAM(&t)) == GDT_VALID ? DateText(t, true) : String());
            break;
        }
        case CtrlType::MonthCal: {
            if (GetWindowLongPtrW(h, GWL_STYLE) & MCS_MULTISELECT) {
                SYSTEMTIME t[2]{};
                SendMessageW(h, MCM_GETSELRANGE, 0, LPARAM(t));
                r.SetText(DateText(t[0], false) + u"-" + DateText(t[1], false));
            } else {
                SYSTEMTIME t{};
                SendMessageW(h, MCM_GETCURSEL, 0, LPARAM(&t));
                r.SetText(DateText(t, false));
            }
            break;
        }
        case CtrlType::Hotkey: r.SetText(HotkeyText(WORD(SendMessageW(h, HKM_GETHOTKEY, 0, 0)))); break;
        case CtrlType::UpDown: r.SetInt(int(SendMessageW(h, UDM_GETPOS32, 0, 0))); break;
        case CtrlType::Progress: r.SetInt(int(SendMessageW(h, PBM_GETPOS, 0, 0))); break;
        case CtrlType::Slider: {
            int pos = int(SendMessageW(h, TBM_GETPOS, 0, 0));
            if (c->invert) pos = int(SendMessageW(h, TBM_GETRANGEMAX, 0, 0)) + int(SendMessageW(h, TBM_GETRANGEMIN, 0, 0)) - pos;
            r.SetInt(pos);
            break;
        }
        case CtrlType::ActiveX:
            // The hosted object itself, as a COM object of the script.
            if (IDispatch* d = ActiveXDispatch(c)) r.AdoptObject(ComObject::ForDispatch(d));
            else r.SetEmpty();
            break;
        default: r.SetEmpty(); break;
    }
    return ExecResult::Ok;
}

ExecResult SetControlValue(GuiControlType* c, const Value& v) {
    HWND h = c->hwnd;
    Value n;
    switch (c->type) {
        case CtrlType::CheckBox: case CtrlType::Radio: {
            TDW_TRY(NeedNumber(v, n));
            int64_t i = n.IsInteger() ? n.integer() : int64_t(n.flt());
            if (!(i == 0 || i == 1 || (i == -1 && c->type == CtrlType::CheckBox)) || (n.IsFloat() && double(i) != n.flt()))
                return ThrowInvalidValue(v);
            if (i == -1 && (GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK) != BS_AUTO3STATE)
                SendMessageW(h, BM_SETSTYLE, (GetWindowLongPtrW(h, GWL_STYLE) & ~BS_TYPEMASK) | BS_AUTO3STATE, TRUE);
            if (c->type == CtrlType::Radio && i == 1)
                for (GuiControlType* other : RadioGroup(c))
                    if (other != c) SendMessageW(other->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(h, BM_SETCHECK, i == 1 ? BST_CHECKED : i == -1 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
            return ExecResult::Ok;
        }
        case CtrlType::DDL: case CtrlType::ComboBox: case CtrlType::ListBox: case CtrlType::Tab: case CtrlType::Tab2:
        case CtrlType::Tab3:
            return ChooseItem(c, v, true);
        case CtrlType::Edit: return SetControlText(c, ValueText(v));
        case CtrlType::UpDown: TDW_TRY(NeedNumber(v, n)); SendMessageW(h, UDM_SETPOS32, 0, LPARAM(ValueToInteger(n))); return ExecResult::Ok;
        case CtrlType::Progress: TDW_TRY(NeedNumber(v, n)); SendMessageW(h, PBM_SETPOS, WPARAM(ValueToInteger(n)), 0); return ExecResult::Ok;
        case CtrlType::Slider: {
            TDW_TRY(NeedNumber(v, n));
            int pos = int(ValueToInteger(n));
            if (c->invert) pos = int(SendMessageW(h, TBM_GETRANGEMAX, 0, 0)) + int(SendMessageW(h, TBM_GETRANGEMIN, 0, 0)) - pos;
            SendMessageW(h, TBM_SETPOS, TRUE, pos);
            return ExecResult::Ok;
        }
        case CtrlType::DateTime: case CtrlType::MonthCal: {
            String s = ValueText(v);
            SYSTEMTIME t{};
            if (s.empty() || EqualsNoCase(s, "None")) {
                if (c->type == CtrlType::DateTime) SendMessageW(h, DTM_SETSYSTEMTIME, GDT_NONE, 0);
                return ExecResult::Ok;
            }
            if (!ParseDate(s, t)) return ThrowInvalidValue(v);
            if (c->type == CtrlType::DateTime) SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&t));
            else SendMessageW(h, MCM_SETCURSEL, 0, LPARAM(&t));
            return ExecResult::Ok;
        }
        case CtrlType::Hotkey: SendMessageW(h, HKM_SETHOTKEY, ParseHotkeyText(ValueText(v)), 0); return ExecResult::Ok;
        case CtrlType::Pic:
            if (!LoadPicture(c, ValueText(v), 0, std::nullopt, std::nullopt)) return FailedError();
            return ExecResult::Ok;
        default: return InvalidUsageError();
    }
}

ExecResult GetControlText(GuiControlType* c, ResultToken& r) {
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            r.SetText(ItemText(c, SelectedIndex(c)));
            return ExecResult::Ok;
        case CtrlType::ListBox: r.SetText(ItemText(c, SelectedIndex(c))); return ExecResult::Ok;
        case CtrlType::Edit: return GetControlValue(c, r);
        default: r.SetText(WindowText(c->hwnd)); return ExecResult::Ok;
    }
}

ExecResult SetControlText(GuiControlType* c, StringView text) {
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ListBox: case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            return ChooseItem(c, Value(text), true);
        default: break;
    }
    String t = IsMultiLineEdit(c) ? LfToCrLf(text) : String(text);
    SetWindowTextW(c->hwnd, reinterpret_cast<const wchar_t*>(t.c_str()));
    return ExecResult::Ok;
}

bool SubmitValue(GuiControlType* c, Value& out) {
    ResultToken r;
    switch (c->type) {
        case CtrlType::Text: case CtrlType::Pic: case CtrlType::GroupBox: case CtrlType::Button: case CtrlType::ListView:
        case CtrlType::TreeView: case CtrlType::Progress: case CtrlType::ActiveX: case CtrlType::Link: case CtrlType::Custom:
        case CtrlType::StatusBar:
            return false;
        case CtrlType::DDL: case CtrlType::ComboBox: case CtrlType::ListBox: case CtrlType::Tab: case CtrlType::Tab2:
        case CtrlType::Tab3:
            if (c->altSubmit) (void)GetControlValue(c, r);
            else if (c->type == CtrlType::ComboBox) r.SetText(WindowText(c->hwnd));
            else (void)GetControlText(c, r);
            out = r.value;
            return true;
        default:
            (void)GetControlValue(c, r);
            out = r.value;
            return true;
    }
}

ExecResult ChooseItem(GuiControlType* c, const Value& which, bool raise) {
    HWND h = c->hwnd;
    int index = -1;
    Value n;
    if (ValueToNumber(which, n)) {
        index = int(ValueToInteger(n)) - 1;
        if (index >= ItemCount(c)) {
            if (raise) return ThrowParamError(1, which);
            return ExecResult::Ok;
        }
    } else {
        String t = ValueText(which);
        int count = ItemCount(c);
        for (int i = 0; i < count && index < 0; ++i)
            if (EqualsNoCase(ItemText(c, i), t)) index = i;
        if (index < 0) {
            if (raise) return ThrowParamError(1, which);
            return ExecResult::Ok;
        }
    }
    if (index < -1) index = -1;
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ComboBox: SendMessageW(h, CB_SETCURSEL, WPARAM(index), 0); break;
        case CtrlType::ListBox:
            if (GetWindowLongPtrW(h, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
                if (index < 0) SendMessageW(h, LB_SETSEL, FALSE, -1);
                else SendMessageW(h, LB_SETSEL, TRUE, index);
            } else SendMessageW(h, LB_SETCURSEL, WPARAM(index), 0);
            break;
        case CtrlType::Tab: case CtrlType::Tab2: case CtrlType::Tab3:
            SendMessageW(h, TCM_SETCURSEL, WPARAM(index), 0);
            if (c->gui) ShowTabPage(c->gui, c);
            break;
        default: return InvalidUsageError();
    }
    return ExecResult::Ok;
}

ExecResult DeleteListItem(GuiControlType* c, const Value& nv, bool given) {
    HWND h = c->hwnd;
    if (!given) {
        switch (c->type) {
            case CtrlType::DDL: case CtrlType::ComboBox: SendMessageW(h, CB_RESETCONTENT, 0, 0); break;
            case CtrlType::ListBox: SendMessageW(h, LB_RESETCONTENT, 0, 0); break;
            default: SendMessageW(h, TCM_DELETEALLITEMS, 0, 0); break;
        }
        return ExecResult::Ok;
    }
    Value n;
    if (!ValueToNumber(nv, n) || ValueToInteger(n) < 1) return ThrowParamError(1, nv);
    WPARAM i = WPARAM(ValueToInteger(n) - 1);
    switch (c->type) {
        case CtrlType::DDL: case CtrlType::ComboBox: SendMessageW(h, CB_DELETESTRING, i, 0); break;
        case CtrlType::ListBox: SendMessageW(h, LB_DELETESTRING, i, 0); break;
        default: SendMessageW(h, TCM_DELETEITEM, i, 0); break;
    }
    return ExecResult::Ok;
}

bool LoadPicture(GuiControlType* c, StringView file, int iconNumber, std::optional<int> w, std::optional<int> h) {
    String f(file);
    const wchar_t* path = reinterpret_cast<const wchar_t*>(f.c_str());
    int cx = w.value_or(0), cy = h.value_or(0);
    HANDLE img = nullptr;
    bool isIcon = false;
    size_t dot = f.rfind(u'.');
    String ext = dot == String::npos ? String() : f.substr(dot + 1);
    for (auto& ch : ext) ch = char16_t(ch >= u'A' && ch <= u'Z' ? ch + 32 : ch);
    if (iconNumber > 0 || ext == u"exe" || ext == u"dll" || ext == u"icl") {
        // At the size asked for, else the system's icon size.
        HICON icon = nullptr;
        int ix = cx ? cx : GetSystemMetrics(SM_CXICON), iy = cy ? cy : GetSystemMetrics(SM_CYICON);
        UINT id = 0;
        if (PrivateExtractIconsW(path, iconNumber > 0 ? iconNumber - 1 : 0, ix, iy, &icon, &id, 1, 0) != 1) icon = nullptr;
        img = icon;
        isIcon = true;
    } else if (ext == u"ico" || ext == u"cur") {
        img = LoadImageW(nullptr, path, IMAGE_ICON, cx, cy, LR_LOADFROMFILE);
        isIcon = true;
    } else {
        img = LoadImageW(nullptr, path, IMAGE_BITMAP, cx, cy, LR_LOADFROMFILE);
        if (!img) img = LoadPictureFile(path, cx, cy);
    }
    if (!img) return false;
    LONG_PTR style = GetWindowLongPtrW(c->hwnd, GWL_STYLE);
    style = (style & ~LONG_PTR(SS_TYPEMASK)) | (isIcon ? SS_ICON : SS_BITMAP);
    if (w || h) style |= SS_REALSIZECONTROL;  // the picture takes the size given
    SetWindowLongPtrW(c->hwnd, GWL_STYLE, style);
    HANDLE old = HANDLE(SendMessageW(c->hwnd, STM_SETIMAGE, isIcon ? IMAGE_ICON : IMAGE_BITMAP, LPARAM(img)));
    if (old) {
        if (isIcon) DestroyIcon(HICON(old));
        else DeleteObject(old);
    }
    {
        int iw = 0, ih = 0;
        if (isIcon) {
            ICONINFO ii{};
            if (GetIconInfo(HICON(img), &ii)) {
                BITMAP bm{};
                GetObjectW(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
                iw = bm.bmWidth;
                ih = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
                if (ii.hbmColor) DeleteObject(ii.hbmColor);
                if (ii.hbmMask) DeleteObject(ii.hbmMask);
            }
        } else {
            BITMAP bm{};
            GetObjectW(img, sizeof bm, &bm);
            iw = bm.bmWidth;
            ih = bm.bmHeight;
        }
        SetWindowPos(c->hwnd, nullptr, 0, 0, w.value_or(iw), h.value_or(ih), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

}  // namespace tdw::gui
