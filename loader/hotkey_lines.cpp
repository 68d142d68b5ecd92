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

}  // namespace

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
    if (curFunc_ || !classes_.empty())
        return LoadError(u"Hotkeys/hotstrings are not allowed inside functions or classes.", t, curLine_);
    String action(TrimLeftBlanks(t.substr(at + 2)));
    if (action.size() >= 2 && action[0] == u'`' && action[1] == u'{') action.erase(0, 1);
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
