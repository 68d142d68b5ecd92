// Hotkey and hotstring definition lines: recognising them, their implicit functions and
// bodies. Registration goes through the hotkey hooks (the Windows build's registry).
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/hotkey_hooks.h"
#include "loader/loader.h"
#include "loader/script.h"
#include "loader/scopes.h"
#include "exec/user_func.h"
#include "platform/error_box.h"

namespace tdw {

HotkeyLoaderHooks& HotkeyHooks() {
    static HotkeyLoaderHooks hooks;
    return hooks;
}

namespace {

// Without the key tables: modifiers, then a key name (a single character or a word), an
// optional "& key" and an optional " up".
int PortableHotkeyNameCheck(StringView name) {
    if (name.empty()) return 0;
    size_t i = 0;
    while (i < name.size() && StringView(u"#!^+<>*~$").find(name[i]) != StringView::npos && i + 1 < name.size()) ++i;
    StringView rest = name.substr(i);
    auto isKey = [](StringView k) {
        if (k.size() == 1) return k[0] != u' ' && k[0] != u'\t';
        for (char16_t c : k)
            if (!IsNameChar(c)) return false;
        return !k.empty();
    };
    size_t amp = rest.find(u" & ");
    if (amp != StringView::npos) return isKey(TrimBlanks(rest.substr(0, amp))) && isKey(TrimBlanks(rest.substr(amp + 3))) ? 1 : 0;
    if (rest.size() > 3 && EqualsNoCase(rest.substr(rest.size() - 3), " up")) rest = TrimRightBlanks(rest.substr(0, rest.size() - 3));
    return isKey(rest) ? 1 : 0;
}

// Without the key tables: single characters, the mouse buttons and the common key names.
bool PortableKeyInfo(StringView name, int& vk) {
    if (name.size() == 1) {
        char16_t c = name[0];
        vk = (c >= u'a' && c <= u'z') ? c - 32 : c;
        return c > u' ';
    }
    struct KeyRow {
        const char* name;
        int vk;
    };
    static const KeyRow kKeys[] = {
        {"LButton", 1}, {"RButton", 2}, {"MButton", 4}, {"XButton1", 5}, {"XButton2", 6},
        {"WheelDown", 158}, {"WheelUp", 159}, {"WheelLeft", 156}, {"WheelRight", 157},
        {"Enter", 13}, {"Tab", 9}, {"Space", 32}, {"Escape", 27}, {"Esc", 27}, {"Backspace", 8}, {"BS", 8},
        {"Delete", 46}, {"Del", 46}, {"Insert", 45}, {"Ins", 45}, {"Home", 36}, {"End", 35}, {"PgUp", 33},
        {"PgDn", 34}, {"Up", 38}, {"Down", 40}, {"Left", 37}, {"Right", 39}, {"Shift", 16}, {"LShift", 160},
        {"RShift", 161}, {"Ctrl", 17}, {"Control", 17}, {"LCtrl", 162}, {"RCtrl", 163}, {"Alt", 18},
        {"LAlt", 164}, {"RAlt", 165}, {"LWin", 91}, {"RWin", 92}, {"AppsKey", 93}, {"CapsLock", 20},
        {"NumLock", 144}, {"ScrollLock", 145}, {"PrintScreen", 44}, {"Pause", 19}, {"Sleep", 95},
    };
    for (const KeyRow& k : kKeys)
        if (EqualsNoCase(name, k.name)) {
            vk = k.vk;
            return true;
        }
    if ((name[0] == u'F' || name[0] == u'f') && name.size() <= 3) {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!IsDigit(name[i])) return false;
            n = n * 10 + (name[i] - u'0');
        }
        if (n >= 1 && n <= 24) {
            vk = 111 + n;
            return true;
        }
    }
    return false;
}

bool IsMouseVk(int vk) { return vk == 1 || vk == 2 || (vk >= 4 && vk <= 6) || (vk >= 154 && vk <= 159); }

// Splits "^!b" into its modifier prefix and the key.
void SplitModifiers(StringView text, StringView& prefix, StringView& key) {
    size_t i = 0;
    while (i + 1 < text.size() && StringView(u"#!^+<>*~$").find(text[i]) != StringView::npos) ++i;
    prefix = text.substr(0, i);
    key = text.substr(i);
}

}  // namespace

// A remapping "src::target" becomes two hotkeys: target down (Blind, DownR) and target up.
bool Loader::ProcessRemap(StringView source, StringView target) {
    auto keyInfo = HotkeyHooks().keyInfo ? HotkeyHooks().keyInfo : PortableKeyInfo;
    StringView tPrefix, tKey;
    SplitModifiers(target, tPrefix, tKey);
    int targetVk = 0, sourceVk = 0;
    keyInfo(tKey, targetVk);
    StringView sPrefix, sKey;
    SplitModifiers(source, sPrefix, sKey);
    size_t amp = source.find(u" & ");
    if (amp != StringView::npos) sKey = TrimBlanks(source.substr(amp + 3));
    keyInfo(sKey, sourceVk);
    bool targetMouse = IsMouseVk(targetVk), sourceMouse = IsMouseVk(sourceVk);
    String name;
    if (amp == StringView::npos) name = u"*";
    if (source.size() == 1 && source[0] >= u'A' && source[0] <= u'Z') name += u"+";
    name += source;
    if (name.size() > 31) name.resize(31);
    String keyName(tKey.substr(0, 31));
    String escaped;
    for (char16_t c : keyName) {
        if (c == u'"' || c == u'`') escaped += u'`';
        escaped += c;
    }
    String mods;
    for (size_t i = 0; i + 1 < source.size(); ++i)
        if (StringView(u"!#^+").find(source[i]) != StringView::npos) mods += source[i];
    String ctrlUp;
    bool targetAlt = EqualsNoCase(tKey, "Alt") || EqualsNoCase(tKey, "LAlt") || EqualsNoCase(tKey, "RAlt");
    if (targetAlt && (EqualsNoCase(sKey, "Ctrl") || EqualsNoCase(sKey, "LCtrl"))) ctrlUp = u"{LCtrl up}";
    else if (targetAlt && EqualsNoCase(sKey, "RCtrl")) ctrlUp = u"{RCtrl up}";
    const char16_t* kind = targetMouse ? u"Mouse" : u"Key";
    String down = u"Set" + String(kind) + u"Delay(-1),";
    if (!sourceMouse && targetMouse) down += u"!GetKeyState(\"" + escaped + u"\")&&";
    down += u"Send(\"{Blind" + mods + u"}" + ctrlUp + String(tPrefix.substr(0, 7)) + u"{" + escaped + u" DownR}\")";
    String up = u"Set" + String(kind) + u"Delay(-1),Send(\"{Blind}{" + escaped + u" Up}\")";
    for (int half = 0; half < 2; ++half) {
        String hkName = half ? name + u" up" : name;
        FuncDef* f = NewImplicitFunction();
        if (!f) return false;
        if (HotkeyHooks().registerHotkey && !HotkeyHooks().registerHotkey(hkName, {}, f, curLine_)) return false;
        funcAwaitingBrace_ = f;
        if (!AddLine(ACT_BLOCK_BEGIN)) return false;
        if (!ParseStatement(half ? up : down)) return false;
        if (!AddLine(ACT_BLOCK_END)) return false;
    }
    return true;
}

bool Loader::ProcessHotstringLine(StringView t, bool& handled) {
    handled = false;
    // ":options:abbreviation::replacement" (or "::abbreviation::replacement").
    size_t optEnd = t.find(u':', 1);
    if (optEnd == StringView::npos) return true;
    StringView options = t.substr(1, optEnd - 1);
    bool x = false;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == u'X' || options[i] == u'x') x = !(i + 1 < options.size() && options[i + 1] == u'0');
    }
    size_t sep = t.find(u"::", optEnd + 1);
    if (sep == StringView::npos) return true;
    handled = true;
    if (curFunc_ || !classes_.empty())
        return LoadError(u"Hotkeys/hotstrings are not allowed inside functions or classes.", t, curLine_);
    StringView abbrev = t.substr(optEnd + 1, sep - optEnd - 1);
    if (abbrev.empty()) return LoadError(u"This hotstring is missing its abbreviation.", t, curLine_);
    String action(TrimBlanks(t.substr(sep + 2)));
    if (x) {
        if (action.empty() || action == u"{") return LoadError(u"Expected single-line action.", t, curLine_);
    }
    bool functionBody = x || action.empty() || action == u"{";
    FuncDef* f = nullptr;
    if (functionBody) {
        f = NewImplicitFunction();
        if (!f) return false;
    }
    if (HotkeyHooks().registerHotstring &&
        !HotkeyHooks().registerHotstring(options, abbrev, functionBody ? StringView() : StringView(action), f, curLine_))
        return false;
    if (!functionBody) return true;
    return HotkeyBody(f, action);
}

bool Loader::ProcessHotkeyLine(StringView t, size_t colons, bool& handled) {
    handled = false;
    size_t at = colons;
    if (t.substr(0, 3) == u":::") at = 1;
    StringView name = TrimBlanks(t.substr(0, at));
    auto check = HotkeyHooks().checkName ? HotkeyHooks().checkName : PortableHotkeyNameCheck;
    int r = check(name);
    if (r == 0) return true;
    handled = true;
    if (r < 0) return LoadError(u"Unsupported prefix key.", t, curLine_);
    if (r == 2)
        platform::ShowErrorBox(u"Note: The hotkey " + String(name) +
                                   u" will not be active because it does not exist in the current keyboard layout.",
                               false);
    if (curFunc_ || !classes_.empty())
        return LoadError(u"Hotkeys/hotstrings are not allowed inside functions or classes.", t, curLine_);
    String action(TrimLeftBlanks(t.substr(at + 2)));
    if (action.size() >= 2 && action[0] == u'`' && action[1] == u'{') action.erase(0, 1);
    String trimmed(TrimBlanks(action));
    // A remapping: the action is one key (a single character or a key name), not "Pause" alone.
    if (!trimmed.empty() && trimmed != u"{") {
        auto keyInfo = HotkeyHooks().keyInfo ? HotkeyHooks().keyInfo : PortableKeyInfo;
        StringView prefix, key;
        SplitModifiers(trimmed, prefix, key);
        int vk;
        bool isKey = (trimmed.size() == 1) || (keyInfo(key, vk) && key.find(u' ') == StringView::npos &&
                                               key.find(u'(') == StringView::npos);
        if (isKey && !(EqualsNoCase(trimmed, "Pause"))) return ProcessRemap(name, trimmed);
    }
    // The special window-switching actions.
    static const char* const kSpecial[] = {"AltTab", "ShiftAltTab", "AltTabMenu", "AltTabAndMenu", "AltTabMenuDismiss"};
    for (int i = 0; i < 5; ++i)
        if (EqualsNoCase(trimmed, kSpecial[i])) {
            if (HotkeyHooks().registerSpecialAction)
                return HotkeyHooks().registerSpecialAction(name, 32766 - i, curLine_);
            return true;
        }
    FuncDef* f = pendingHotkeyFunc_ ? pendingHotkeyFunc_ : NewImplicitFunction();
    if (!f) return false;
    if (HotkeyHooks().registerHotkey && !HotkeyHooks().registerHotkey(name, action, f, curLine_)) return false;
    return HotkeyBody(f, action);
}

FuncDef* Loader::NewImplicitFunction() {
    FuncDef* f = new FuncDef;
    f->name = u"<Hotkey>";
    f->isImplicit = true;
    Var* v = CreateLocal(f, u"ThisHotkey", kScopeParameter);
    v->attrs |= kAttrWrittenSomewhere;
    ParamDef p;
    p.var = v;
    f->params.push_back(std::move(p));
    f->minParams = 1;
    f->object = new UserFunc(f);
    g_script.implicitFunctions.push_back(f);
    return f;
}

bool Loader::HotkeyBody(FuncDef* f, StringView action) {
    String a(TrimBlanks(action));
    funcAwaitingBrace_ = f;
    if (a.empty()) {
        pendingHotkeyFunc_ = f;  // the "{" comes on the next line
        return true;
    }
    bool opener = a == u"{";
    pendingHotkeyFunc_ = nullptr;
    if (!AddLine(ACT_BLOCK_BEGIN)) return false;
    if (opener) return true;
    if (!JoinContinuation(a, false)) return false;
    if (!ParseStatement(a)) return false;
    return AddLine(ACT_BLOCK_END) != nullptr;
}

}  // namespace tdw
