// Directives: "#" lines that configure loading and the script's behaviour.
#include "exec/builtin_vars.h"
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "exec/thread_state.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/hotkey_hooks.h"
#include "loader/loader.h"
#include "loader/script.h"
#include "objects/value_util.h"
#include "lib/text_codec.h"
#include "platform/dll_load.h"

namespace tdw {

namespace {

// Empty, "1", "true" or "真" give true; "0", "false" or "假" false; anything else is invalid.
bool ParseBool(StringView s, bool& out) {
    if (s.empty() || s == u"1" || EqualsNoCase(s, "true") || s == u"真") return out = true, true;
    if (s == u"0" || EqualsNoCase(s, "false") || s == u"假") return out = false, true;
    return false;
}

int ParseInt(StringView s) { return int(TextToInteger(s)); }

bool Is(StringView name, const char* en, const char16_t* zh = nullptr) {
    return EqualsNoCase(name, en) || (zh && name == StringView(zh));
}

StringView Unquote(StringView s) {
    if (s.size() >= 2 && ((s.front() == u'"' && s.back() == u'"') || (s.front() == u'\'' && s.back() == u'\'')))
        return s.substr(1, s.size() - 2);
    return s;
}

bool ParseWarnMode(StringView s, WarnMode& m) {
    if (s.empty() || EqualsNoCase(s, "MsgBox")) m = WarnMode::MsgBox;
    else if (EqualsNoCase(s, "Off")) m = WarnMode::Off;
    else if (EqualsNoCase(s, "OutputDebug")) m = WarnMode::OutputDebug;
    else if (EqualsNoCase(s, "StdOut")) m = WarnMode::StdOut;
    else return false;
    return true;
}

}  // namespace

// Parses an encoding word of #ErrorStdOut and of A_FileEncoding.
bool ParseEncodingName(StringView s, FileEncoding& enc, bool allowBareNumber) {
    std::optional<uint32_t> cp = codec::ParseEncoding(s, allowBareNumber);
    if (!cp) return false;
    uint32_t bare = codec::BareCodePage(*cp);
    bool unicode = bare == codec::kCodePageUtf8 || bare == codec::kCodePageUtf16;
    enc = FileEncoding{bare, unicode && !(*cp & codec::kNoBomFlag)};
    return true;
}

// #HotIf: criteria with the same expression text share one implicit function whose body
// returns the expression's value.
bool Loader::DefineHotIf(StringView expression) {
    HotIfActive = !expression.empty();
    FuncDef* criterion = nullptr;
    if (!expression.empty()) {
        String expr(expression);
        if (!JoinContinuation(expr, false)) return false;
        for (auto& c : hotIfCriteria_)
            if (c.first == expr) criterion = c.second;
        if (!criterion) {
            criterion = NewImplicitFunction();
            if (!criterion) return false;
            BlockCtx saved = blocks_.back();
            blocks_.back().pending = nullptr;
            blocks_.back().awaiting.clear();
            funcAwaitingBrace_ = criterion;
            if (!AddLine(ACT_BLOCK_BEGIN)) return false;
            std::vector<ArgRecord> args(1);
            TranslateEscapes(expr, args[0].text, args[0].literal);
            args[0].isExpr = true;
            if (!AddLine(ACT_RETURN, std::move(args))) return false;
            if (!AddLine(ACT_BLOCK_END)) return false;
            blocks_.back().pending = saved.pending;
            blocks_.back().awaiting = saved.awaiting;
            blocks_.back().firstInside = saved.firstInside;
            hotIfCriteria_.push_back({expr, criterion});
        }
    }
    if (HotkeyHooks().setHotIfCriterion) HotkeyHooks().setHotIfCriterion(criterion, expression);
    return true;
}

bool Loader::ProcessDirective(StringView text, bool& handled) {
    size_t e = 0;
    while (e < text.size() && !IsBlank(text[e])) ++e;
    StringView name = text.substr(0, e);
    handled = false;
    if (name.size() > 31) return true;
    StringView param = TrimBlanks(text.substr(e));
    bool hasParam = !param.empty();
    Script& s = g_script;
    auto invalid1 = [&]() { return LoadError(u"Parameter #1 invalid.", text, curLine_); };
    handled = true;

    if (Is(name, "#Include", u"#导入") || Is(name, "#IncludeAgain", u"#再次导入") || Is(name, "#Requires", u"#要求"))
        return true;
    if (Is(name, "#NoTrayIcon", u"#无托盘图标")) return s.noTrayIcon = true, true;
    if (Is(name, "#SingleInstance", u"#单例模式")) {
        if (!hasParam || Is(param, "Force", u"强制")) s.singleInstance = 2;
        else if (Is(param, "Prompt", u"提示")) s.singleInstance = 1;
        else if (Is(param, "Ignore", u"忽略")) s.singleInstance = 3;
        else if (Is(param, "Off", u"禁用")) s.singleInstance = 0;
        else return invalid1();
        return true;
    }
    if (Is(name, "#UseHook")) {
        bool b;
        if (!ParseBool(param, b)) return invalid1();
        s.useHook = b;
        return true;
    }
    if (Is(name, "#MaxThreadsBuffer", u"#最大线程缓冲")) {
        bool b;
        if (!ParseBool(param, b)) return invalid1();
        s.maxThreadsBuffer = b;
        return true;
    }
    if (Is(name, "#SuspendExempt", u"#避免挂起")) {
        bool b;
        if (!ParseBool(param, b)) return invalid1();
        s.suspendExempt = b;
        return true;
    }
    if (Is(name, "#WinActivateForce", u"#强制激活窗口")) return s.winActivateForce = true, true;
    if (Is(name, "#MaxThreads", u"#最大线程数")) {
        int n = ParseInt(param);
        s.maxThreads = n < 1 ? 1 : n > 255 ? 255 : n;
        return true;
    }
    if (Is(name, "#MaxThreadsPerHotkey")) {
        int n = ParseInt(param);
        s.maxThreadsPerHotkey = n < 1 ? 1 : n > 255 ? 255 : n;
        return true;
    }
    if (Is(name, "#HotIfTimeout")) return s.hotIfTimeout = ParseInt(param), true;
    if (Is(name, "#ClipboardTimeout", u"#剪贴板超时")) return s.clipboardTimeout = ParseInt(param), true;
    if (Is(name, "#InputLevel", u"#输入等级")) {
        int n = hasParam ? ParseInt(param) : 0;
        if (n < 0 || n > 100) return invalid1();
        s.inputLevel = n;
        return true;
    }
    if (Is(name, "#ErrorStdOut", u"#命令行报错")) {
        StringView p = Unquote(param);
        uint32_t cp = 0;
        if (!p.empty()) {
            FileEncoding enc;
            if (!ParseEncodingName(p, enc, true)) return invalid1();
            cp = enc.codePage;
        }
        s.errorStdOut = true;
        s.errorStdOutCodePage = cp;
        return true;
    }
    if (Is(name, "#Warn", u"#警告")) {
        size_t comma = param.find(u',');
        StringView type = TrimBlanks(param.substr(0, comma));
        StringView modeText = comma == StringView::npos ? StringView() : TrimBlanks(param.substr(comma + 1));
        WarnMode mode;
        int which;
        if (type.empty() || EqualsNoCase(type, "All")) which = 3;
        else if (EqualsNoCase(type, "VarUnset")) which = 0;
        else if (EqualsNoCase(type, "Unreachable")) which = 1;
        else if (EqualsNoCase(type, "LocalSameAsGlobal")) which = 2;
        else return invalid1();
        if (!ParseWarnMode(modeText, mode)) return LoadError(u"Parameter #2 invalid.", text, curLine_);
        if (which == 0 || which == 3) s.warnVarUnset = mode;
        if (which == 1 || which == 3) s.warnUnreachable = mode;
        if (which == 2 || which == 3) s.warnLocalSameAsGlobal = mode;
        return true;
    }
    if (Is(name, "#DllLoad", u"#加载动态库") || Is(name, "#加载DLL")) {
        String p(Unquote(param));
        bool silent = false;
        if (p.size() >= 2 && p[0] == u'*' && (p[1] == u'i' || p[1] == u'I')) {
            silent = true;
            p.erase(0, 2);
            while (!p.empty() && IsBlank(p[0])) p.erase(0, 1);
        }
        // %A_...% is replaced by the built-in variable's value.
        for (size_t a = p.find(u'%'); a != String::npos; a = p.find(u'%', a)) {
            size_t b = p.find(u'%', a + 1);
            if (b == String::npos) break;
            String var = p.substr(a + 1, b - a - 1);
            String value;
            if (const BuiltInVarRow* row = FindBuiltInVar(var); row && row->get) {
                ResultToken r;
                row->get(r, var);
                value = ValueText(r.value);
            }
            p.replace(a, b - a + 1, value);
            a += value.size();
        }
        if (p.empty() || platform::IsDirectory(p)) {
            if (!platform::SetDllSearchDirectory(p)) return LoadError(u"An internal function call failed.", p, curLine_);
            return true;
        }
        if (!platform::LoadDllForever(p) && !silent) return LoadError(u"加载 DLL失败.", p, curLine_);
        return true;
    }
    if (Is(name, "#Hotstring")) {
        // Hotstring defaults belong to the hotstring registry.
        if (HotkeyHooks().hotstringDirective) return HotkeyHooks().hotstringDirective(param, curLine_);
        return true;
    }
    if (Is(name, "#HotIf")) {
        if (curFunc_ || !classes_.empty() || pendingHotkeyFunc_) return LoadError(u"Invalid usage.", text, curLine_);
        return DefineHotIf(param);
    }
    handled = false;
    return true;
}

}  // namespace tdw
