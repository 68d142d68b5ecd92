// Classifying logical lines: hotkeys, labels, directives, braces, definitions and statements,
// and splitting statement arguments.
#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "loader/bracket_scan.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/loader.h"
#include "loader/script.h"

namespace tdw {

namespace {

bool StartsWith(StringView s, StringView p) { return s.substr(0, p.size()) == p; }

const StringView kOperatorChars = u" \t<>=/|^,?:*&~!()[]{}%+-\n.\"'";

bool IsAllNameChars(StringView s) {
    if (s.empty()) return false;
    for (char16_t c : s)
        if (!IsNameChar(c)) return false;
    return true;
}

// Length of a compound assignment operator at the start of `s`, or 0.
size_t CompoundAssignLength(StringView s) {
    static const char16_t* const kOps[] = {u"//=", u"<<=", u">>=", u"+=", u"-=", u"*=", u"/=", u"|=", u"^=", u"&=", u".="};
    for (const char16_t* op : kOps)
        if (StartsWith(s, op)) return std::char_traits<char16_t>::length(op);
    return 0;
}

String ArgCountSuffix(int n) { return n >= 2 ? u"s" : u""; }

}  // namespace

bool Loader::ProcessLine(String text) {
    if (text.empty()) return true;
    StringView t = text;

    // Hotstrings and hotkeys.
    if (t[0] == u':') {
        bool handled = false;
        if (!ProcessHotstringLine(t, handled)) return false;
        if (handled) return true;
    }
    size_t colons = t.find(u"::");
    if (colons != StringView::npos) {
        bool handled = false;
        if (!ProcessHotkeyLine(t, colons, handled)) return false;
        if (handled) return true;
    }

    // Labels.
    if (t.size() > 1 && t.back() == u':' && !inClassBody() && IsAllNameChars(t.substr(0, t.size() - 1))) {
        StringView name = t.substr(0, t.size() - 1);
        BlockCtx& ctx = blocks_.back();
        if (EqualsNoCase(name, "Default") && ctx.block && ctx.block->parent && ctx.block->parent->action == ACT_SWITCH &&
            !ctx.pending)
            return AddLine(ACT_CASE) != nullptr;
        if (pendingHotkeyFunc_) return LoadError(u"Hotkey or hotstring is missing its opening brace.", text, curLine_);
        return AddLabel(name);
    }

    // Directives.
    if (t[0] == u'#') {
        bool handled = false;
        if (!ProcessDirective(t, handled)) return false;
        if (handled) return true;
    }

    // Braces.
    if (t[0] == u'{' || t[0] == u'}') {
        if (inClassBody()) {
            if (t[0] == u'{') return LoadError(u"Unexpected \"{\"", text, curLine_);
            if (prop_.active) {
                prop_ = PropertyCtx();
            } else if (!EndClass()) {
                return false;
            }
        } else {
            if (!AddLine(t[0] == u'{' ? ACT_BLOCK_BEGIN : ACT_BLOCK_END)) return false;
        }
        String rest(TrimLeftBlanks(t.substr(1)));
        if (!rest.empty()) return ProcessLine(rest);
        return true;
    }

    // Accessors of a property being defined.
    if (inClassBody() && prop_.active) return DefineAccessor(t);

    // Class definitions.
    {
        size_t kw = 0;
        if (StartsWithNoCase(t, "class")) kw = 5;
        else if (StartsWith(t, u"类")) kw = 1;
        if (kw && kw < t.size() && IsBlank(t[kw])) {
            size_t q = kw;
            while (q < t.size() && IsBlank(t[q])) ++q;
            if (q < t.size() && kOperatorChars.find(t[q]) == StringView::npos) {
                if (curFunc_) return LoadError(u"Functions cannot contain classes.", text, curLine_);
                String header(TrimBlanks(t.substr(q)));
                if (!header.empty() && header.back() == u'{') {
                    header.pop_back();
                    while (!header.empty() && IsBlank(header.back())) header.pop_back();
                } else {
                    if (!aheadValid_ || ahead_.empty() || ahead_[0] != u'{')
                        return LoadError(u"Missing \"{\"", text, curLine_);
                    String rest(TrimLeftBlanks(StringView(ahead_).substr(1)));
                    if (rest.empty()) {
                        if (!NextLogical()) return false;
                    } else {
                        ahead_.swap(rest);
                    }
                }
                return DefineClass(header);
            }
        }
    }

    if (inClassBody()) return ProcessClassMember(text);

    if (!JoinContinuation(text, false)) return false;
    t = text;

    // Function definitions: a name, a parenthesised list, then "{", "=>" or a "{" on the next line.
    {
        size_t we = 0;
        while (we < t.size() && IsNameChar(t[we])) ++we;
        if (we > 0 && we < t.size() && t[we] == u'(') {
            size_t close = FindMatchingCloser(t, we + 1, u')');
            if (close < t.size() && t[close] == u')') {
                StringView after = TrimBlanks(t.substr(close + 1));
                bool isDef = (after.size() == 1 && after[0] == u'{') || StartsWith(after, u"=>") ||
                             (after.empty() && aheadValid_ && !ahead_.empty() && ahead_[0] == u'{');
                bool controlWord = LookupControlWord(t.substr(0, we)) != 0;
                if (isDef && controlWord && close != we + 1) isDef = false;
                if (isDef) {
                    FuncDef* f;
                    return DefineFunction(t, false, false, f);
                }
            }
        }
    }
    return ParseStatement(text);
}

bool Loader::ParseStatement(String text) {
    StringView t = text;

    // Declarations.
    {
        struct DeclWord {
            const char* en;
            const char16_t* zh;
        };
        static const DeclWord kDecl[] = {{"Global", u"全局"}, {"Local", u"局部"}, {"Static", u"静态"}};
        for (int kind = 0; kind < 3; ++kind) {
            size_t len = 0;
            if (StartsWithNoCase(t, kDecl[kind].en)) len = std::char_traits<char>::length(kDecl[kind].en);
            else if (StartsWith(t, kDecl[kind].zh)) len = 2;
            if (!len) continue;
            if (len == t.size()) return ParseDeclaration(kind, {});
            if (IsBlank(t[len])) {
                size_t q = len;
                while (q < t.size() && IsBlank(t[q])) ++q;
                if (q < t.size() && IsNameChar(t[q])) return ParseDeclaration(kind, t.substr(q));
            }
        }
    }

    size_t we = 0;
    while (we < t.size() && we < 253 && IsNameChar(t[we])) ++we;
    StringView word = t.substr(0, we);
    char16_t direct = we < t.size() ? t[we] : 0;
    size_t ab = we;
    while (ab < t.size() && IsBlank(t[ab])) ++ab;
    StringView rest = t.substr(ab);
    char16_t next = ab < t.size() ? t[ab] : 0;
    bool qualifies = we > 0 && (direct == 0 || IsBlank(direct) || direct == u'(') && next != u'=';

    auto expression = [&](StringView e) {
        ArgRecord a;
        a.text.assign(e);
        std::vector<ArgRecord> args;
        String translated;
        std::vector<bool> lit;
        TranslateEscapes(e, translated, lit);
        a.text = translated;
        a.literal = lit;
        a.isExpr = true;
        args.push_back(std::move(a));
        return AddLine(ACT_EXPRESSION, std::move(args)) != nullptr;
    };

    if (t[0] == u'"' || t[0] == u'\'') return expression(t);

    if (we > 0) {
        if (CompoundAssignLength(rest) || next == u'?') return expression(t);
        if (StartsWith(rest, u":=")) {
            StringView value = TrimBlanks(rest.substr(2));
            String tv;
            std::vector<bool> lit;
            TranslateEscapes(value, tv, lit);
            if (FindMatchingCloser(tv, 0, u',', &lit) < tv.size()) return expression(t);
            std::vector<ArgRecord> args(2);
            args[0].text.assign(word);
            args[0].kind = ARG_OUTPUT_VAR;
            args[0].isExpr = true;
            args[1].text = tv;
            args[1].literal = lit;
            args[1].isExpr = true;
            return AddLine(ACT_ASSIGN, std::move(args)) != nullptr;
        }
        if (direct == u'.') {
            // A member chain: name.name.name ...
            size_t p = we;
            while (p < t.size() && t[p] == u'.') {
                size_t q = p + 1;
                while (q < t.size() && IsNameChar(t[q])) ++q;
                if (q == p + 1) break;
                p = q;
            }
            if (p < t.size() && (t[p] == u'[' || t[p] == u'(' || t[p] == u'.' || t[p] == u'%')) return expression(t);
            size_t q = p;
            while (q < t.size() && IsBlank(t[q])) ++q;
            StringView after = t.substr(q);
            if (after.empty() || (q > p && !StartsWith(after, u":=") && !CompoundAssignLength(after) &&
                                  !StartsWith(after, u"++") && !StartsWith(after, u"--"))) {
                String call(t.substr(0, p));
                call += u'(';
                call += after;
                call += u')';
                return expression(call);
            }
            return expression(t);
        }
    } else if (StartsWith(t, u"++") || StartsWith(t, u"--")) {
        return expression(t);
    }

    // Control statements.
    if (qualifies) {
        int action = LookupControlWord(word);
        if (action) {
            if (action == ACT_LOOP) {
                size_t q = ab;
                while (q < t.size() && !IsBlank(t[q]) && t[q] != u',') ++q;
                StringView sub = t.substr(ab, q - ab);
                int subAction = 0;
                if (EqualsNoCase(sub, "Files")) subAction = ACT_LOOP_FILES;
                else if (EqualsNoCase(sub, "Reg")) subAction = ACT_LOOP_REG;
                else if (EqualsNoCase(sub, "Read")) subAction = ACT_LOOP_READ;
                else if (EqualsNoCase(sub, "Parse")) subAction = ACT_LOOP_PARSE;
                if (subAction) {
                    size_t r = q;
                    while (r < t.size() && IsBlank(t[r])) ++r;
                    if (r < t.size() && t[r] == u',') ++r;
                    while (r < t.size() && IsBlank(t[r])) ++r;
                    return ParseControl(subAction, t.substr(r), word);
                }
                if (q < t.size() && t[q] == u',' && !sub.empty()) return LoadError(u"无效的循环类型.", text, curLine_);
            }
            return ParseControl(action, t.substr(we), word);
        }
    }
    if (direct == u'{' && we > 0) {
        int action = LookupControlWord(word);
        StringView afterBrace = TrimBlanks(t.substr(we + 1));
        if (action == ACT_ELSE || action == ACT_TRY || action == ACT_CATCH || action == ACT_FINALLY ||
            ((action == ACT_LOOP || action == ACT_SWITCH) && afterBrace.empty()))
            return ParseControl(action, t.substr(we), word);
    }

    if (we > 0 && EqualsNoCase(word, "Default") && next == u':') {
        if (!AddLine(ACT_CASE)) return false;
        String after(TrimBlanks(t.substr(ab + 1)));
        return after.empty() ? true : ProcessLine(after);
    }

    // Expression shapes.
    if (StartsWith(rest, u"++") || StartsWith(rest, u"--")) return expression(t);
    if (we > 0 && (direct == u'(' || direct == u'[' || direct == u'%')) return expression(t);
    if (t[0] == u'(' || t[0] == u'%' || t[0] == u'[') return expression(t);
    if (we > 0 && next && kOperatorChars.find(next) != StringView::npos && next != u',' && next != u'(' &&
        next != u'"' && next != u'\'' && next != u'[' && next != u'{' && next != u'%' && next != u'-' && next != u'+' &&
        next != u'!' && next != u'&' && next != u'~' && next != u'.') {
        // An operator right after the first word, with a ternary after it: an expression.
        size_t qm = FindMatchingCloser(t, ab, u'?');
        if (qm < t.size()) return expression(t);
    }

    // Command-style call: the word followed by its arguments.
    if (qualifies && !IsDigit(word[0]) && direct != u'(') {
        String call(word);
        call += u'(';
        call += rest;
        call += u')';
        return expression(call);
    }

    if (we > 0 && next == u'=') return LoadError(u"符号错误 你是不是想用 \":=\"?", text, curLine_);
    if (we > 0 && direct == u',') return LoadError(u"调用方法需要一个 空格 或者 \"(\".  逗号只能用在参数之间o.", text, curLine_);
    if (t.find(u"::") != StringView::npos) return LoadError(u"无效的热键.", text, curLine_);
    return LoadError(u"This line does not contain a recognized action.", text, curLine_);
}

bool Loader::ParseControl(int action, StringView rest, StringView wordText) {
    String argText;
    bool openBrace = false;
    String sameLine;
    bool hasSameLine = false;

    switch (action) {
    case ACT_ELSE:
    case ACT_TRY:
    case ACT_FINALLY: {
        StringView r = TrimLeftBlanks(rest);
        if (!r.empty() && r[0] == u'(') return LoadError(u"Syntax error.", r, curLine_);
        if (!r.empty() && r[0] == u'{') {
            openBrace = true;
            r = TrimLeftBlanks(r.substr(1));
        }
        if (!AddLine(action)) return false;
        if (openBrace && !AddLine(ACT_BLOCK_BEGIN)) return false;
        if (!r.empty()) return ProcessLine(String(r));
        return true;
    }
    case ACT_FOR:
    case ACT_CATCH:
    case ACT_BREAK:
    case ACT_CONTINUE:
    case ACT_GOTO: {
        StringView r = (action == ACT_FOR || action == ACT_CATCH) ? TrimLeftBlanks(rest) : rest;
        bool exprJump = false;
        if (!r.empty() && r[0] == u'(') {
            StringView body = TrimRightBlanks(r);
            bool brace = false;
            if ((action == ACT_FOR || action == ACT_CATCH) && body.size() > 1 && body.back() == u'{') {
                body = TrimRightBlanks(body.substr(0, body.size() - 1));
                brace = true;
            }
            size_t close = FindMatchingCloser(body, 1, u')');
            if (close == body.size() - 1 && body[close] == u')') {
                r = body.substr(1, close - 1);
                openBrace = brace;
                exprJump = action == ACT_BREAK || action == ACT_CONTINUE || action == ACT_GOTO;
            }
        }
        r = TrimBlanks(r);
        if (action == ACT_CATCH && !r.empty() && r[0] == u'{' && !openBrace) {
            openBrace = true;
            String after(TrimBlanks(r.substr(1)));
            if (!AddLine(ACT_CATCH)) return false;
            if (!AddLine(ACT_BLOCK_BEGIN)) return false;
            return after.empty() ? true : ProcessLine(after);
        }
        if (action == ACT_FOR) {
            // Loop variables up to "in" / "在".
            size_t i = 0, kw = StringView::npos, kwLen = 0;
            for (; i < r.size(); ++i) {
                if ((i == 0 || IsBlank(r[i - 1]) || r[i - 1] == u',') && i + 2 < r.size() &&
                    (r[i] == u'i' || r[i] == u'I') && (r[i + 1] == u'n' || r[i + 1] == u'N') && IsBlank(r[i + 2])) {
                    kw = i;
                    kwLen = 2;
                    break;
                }
                if ((i == 0 || IsBlank(r[i - 1]) || r[i - 1] == u',') && r[i] == u'在' && i + 1 < r.size() &&
                    IsBlank(r[i + 1])) {
                    kw = i;
                    kwLen = 1;
                    break;
                }
                char16_t c = r[i];
                if (!(IsNameChar(c) || c == u',' || IsBlank(c))) return LoadError(u"Syntax error.", r, curLine_);
            }
            if (kw == StringView::npos) return LoadError(u"Syntax error.", r, curLine_);
            StringView vars = TrimBlanks(r.substr(0, kw));
            argText.assign(vars);
            argText += vars.empty() ? u" " : u",";
            argText += r.substr(kw + kwLen);
        } else {
            argText.assign(r);
        }
        if (action != ACT_FOR && action != ACT_CATCH && !exprJump) {
            // A literal label (or level) and Catch's class list: split plainly, no expressions.
            return SplitAndAdd(action | 0x100, argText, openBrace, nullptr);
        }
        if (action == ACT_CATCH) return SplitAndAdd(ACT_CATCH | 0x100, argText, openBrace, nullptr);
        return SplitAndAdd(action, argText, openBrace, nullptr);
    }
    case ACT_CASE: {
        StringView r = TrimBlanks(rest);
        size_t colon = FindMatchingCloser(r, 0, u':');
        if (colon >= r.size()) return LoadError(u"Missing \":\"", r, curLine_);
        argText.assign(TrimBlanks(r.substr(0, colon)));
        sameLine.assign(TrimBlanks(r.substr(colon + 1)));
        hasSameLine = !sameLine.empty();
        return SplitAndAdd(action, argText, false, hasSameLine ? &sameLine : nullptr);
    }
    default:
        argText.assign(TrimBlanks(rest));
        return SplitAndAdd(action, argText, false, nullptr);
    }
    (void)wordText;
}

// `action` may carry 0x100: arguments are split plainly and are not expressions.
bool Loader::SplitAndAdd(int actionAndFlags, StringView argText, bool openBrace, const String* sameLine) {
    int action = actionAndFlags & 0xFF;
    bool plain = (actionAndFlags & 0x100) != 0;
    const ActionInfo& info = GetActionInfo(action);
    String text;
    std::vector<bool> lit;
    TranslateEscapes(argText, text, lit);

    // An opening brace at the end of the last argument.
    if (!openBrace && (action == ACT_IF || (action >= ACT_LOOP && action <= ACT_WHILE) || action == ACT_CATCH ||
                       action == ACT_SWITCH)) {
        size_t e = text.size();
        while (e > 0 && IsBlank(text[e - 1])) --e;
        if (e > 0 && text[e - 1] == u'{' && !(e - 1 < lit.size() && lit[e - 1])) {
            openBrace = true;
            e -= 1;
            while (e > 0 && IsBlank(text[e - 1])) --e;
            text.resize(e);
            if (lit.size() > e) lit.resize(e);
        }
    }

    std::vector<ArgRecord> args;
    std::vector<size_t> starts;
    auto makeArg = [&](size_t b, size_t e) {
        ArgRecord a;
        while (b < e && IsBlank(text[b]) && !(b < lit.size() && lit[b])) ++b;
        while (e > b && IsBlank(text[e - 1]) && !(e - 1 < lit.size() && lit[e - 1])) --e;
        a.text = text.substr(b, e - b);
        if (!lit.empty()) a.literal.assign(lit.begin() + long(b), lit.begin() + long(e));
        return a;
    };
    if (!TrimBlanks(text).empty()) {
        size_t pos = 0;
        for (;;) {
            size_t end;
            if (plain) {
                end = pos;
                while (end < text.size() && !(text[end] == u',' && !(end < lit.size() && lit[end]))) ++end;
            } else {
                end = FindMatchingCloser(text, pos, u',', &lit);
            }
            starts.push_back(pos);
            args.push_back(makeArg(pos, end));
            if (end >= text.size()) break;
            pos = end + 1;
        }
    }
    if (int(args.size()) > info.maxArgs && info.maxArgs > 0) {
        if (action != ACT_CATCH) {
            String m = u"\"" + String(info.english) + u"\" 接收最多 " + IntegerToString(info.maxArgs) + u" 个参数" +
                       ArgCountSuffix(info.maxArgs) + u".";
            return LoadError(m, text, curLine_);
        }
        // The rest of the text, commas included, stays in the last argument.
        size_t from = starts[size_t(info.maxArgs - 1)];
        args.resize(size_t(info.maxArgs - 1));
        args.push_back(makeArg(from, text.size()));
    } else if (int(args.size()) > info.maxArgs) {
        String m = u"\"" + String(info.english) + u"\" 接收最多 " + IntegerToString(info.maxArgs) + u" 个参数" +
                   ArgCountSuffix(info.maxArgs) + u".";
        return LoadError(m, text, curLine_);
    }
    if ((int)args.size() < info.minArgs) {
        if (openBrace && args.empty() && (action == ACT_IF || action == ACT_WHILE || action == ACT_LOOP_FILES ||
                                          action == ACT_LOOP_REG || action == ACT_LOOP_READ || action == ACT_LOOP_PARSE))
            return LoadError(u"Parameter #1 required", text, curLine_);
        String m = u"\"" + String(info.english) + u"\" 要求至少 " + IntegerToString(info.minArgs) + u" 个参数" +
                   ArgCountSuffix(info.minArgs) + u".";
        return LoadError(m, text, curLine_);
    }
    // Required arguments must not be empty.
    for (size_t i = 0; i < args.size(); ++i) {
        bool required = action == ACT_CASE || (action == ACT_CATCH && i + 1 < args.size()) || int(i) < info.minArgs;
        if (required && args[i].text.empty()) {
            String m = u"\"" + String(info.english) + u"\" 要求 #" + IntegerToString(int64_t(i + 1)) + u" 是非空.";
            return LoadError(m, text, curLine_);
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        args[i].isExpr = !plain && !args[i].text.empty();
        if (action == ACT_FOR && i + 1 < args.size()) args[i].kind = ARG_OUTPUT_VAR;
    }
    // Omitted For variables stay as empty, non-expression arguments.
    if (!AddLine(action, std::move(args))) return false;
    if (openBrace && !AddLine(ACT_BLOCK_BEGIN)) return false;
    if (sameLine) return ProcessLine(*sameLine);
    return true;
}

}  // namespace tdw
