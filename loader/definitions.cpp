// Function definitions: headers, parameter lists, constants that hold functions, and the
// generated body of "=>" functions.
#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "exec/user_func.h"
#include "loader/bracket_scan.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/loader.h"
#include "loader/scopes.h"
#include "loader/script.h"
#include "objects/object.h"

namespace tdw {

namespace {
const char16_t* KindWord(NameKind k) {
    switch (k) {
    case NameKind::Variable: return u"variable";
    case NameKind::Function: return u"function";
    case NameKind::Class: return u"class";
    case NameKind::Group: return u"group";
    default: return u"method";
    }
}

String Clip300(StringView s) { return String(s.substr(0, 300)); }
}  // namespace

bool ValidateName(StringView name, NameKind kind, int line) {
    if (name.empty()) return false;
    if (IsDigit(name[0]))
        return LoadError(u"This " + String(KindWord(kind)) + u" name starts with a number, which is not allowed:\n\"" +
                             Clip300(name) + u"\"",
                         {}, line);
    for (char16_t c : name)
        if (c < 128 && !IsNameChar(c))
            return LoadError(u"The following " + String(KindWord(kind)) + u" name contains an illegal character:\n\"" +
                                 Clip300(name) + u"\"",
                             {}, line);
    if (kind != NameKind::Method && kind != NameKind::Group && IsReservedName(name))
        return LoadError(u"以下保留字不能用作变量名 " + String(KindWord(kind)) + u" :\n\"" + Clip300(name) + u"\"", {}, line);
    return true;
}

bool Loader::ParseParams(FuncDef* f, StringView list, size_t& /*endPos*/) {
    size_t pos = 0, n = list.size();
    bool sawDefault = false;
    auto skip = [&]() {
        while (pos < n && IsBlank(list[pos])) ++pos;
    };
    skip();
    if (pos >= n) return true;
    for (;;) {
        skip();
        bool byRef = false;
        if (pos < n && list[pos] == u'&') {
            byRef = true;
            ++pos;
            skip();
        }
        size_t nb = pos;
        while (pos < n && IsNameChar(list[pos])) ++pos;
        StringView name = list.substr(nb, pos - nb);
        skip();
        if (name.empty()) {
            if (pos < n && list[pos] == u'*' && !byRef) {
                f->isVariadic = true;
                ++pos;
                skip();
                if (pos < n) return LoadError(u"Missing \")\"", list, curLine_);
                return true;
            }
            return LoadError(u"Missing parameter name.", list, curLine_);
        }
        if (f->params.size() + 1 > 255) return LoadError(u"Too many params.", name, curLine_);
        if (Var* old = f->locals.Find(name)) {
            return LoadError(u"This parameter declaration conflicts with an existing " + VarKindWord(old) + u".", name,
                             curLine_);
        }
        if (!ValidateName(name, NameKind::Variable, curLine_)) return false;
        Var* v = CreateLocal(f, name, kScopeParameter);
        v->attrs |= kAttrWrittenSomewhere;
        if (pos < n && list[pos] == u'*') {
            ++pos;
            skip();
            if (pos < n) return LoadError(u"Missing \")\"", list, curLine_);
            f->isVariadic = true;
            f->restVar = v;
            return true;
        }
        ParamDef p;
        p.var = v;
        p.byRef = byRef;
        if (pos < n && list[pos] == u'=' ) return LoadError(u"Expected \":=\"", list, curLine_);
        if (pos + 1 < n && list[pos] == u':' && list[pos + 1] == u'=') {
            pos += 2;
            skip();
            if (pos < n && (list[pos] == u'"' || list[pos] == u'\'')) {
                char16_t q = list[pos++];
                String s;
                bool closed = false;
                for (; pos < n; ++pos) {
                    char16_t c = list[pos];
                    if (c == u'`' && pos + 1 < n) {
                        s += EscapedChar(list[++pos]);
                        continue;
                    }
                    if (c == q) {
                        closed = true;
                        ++pos;
                        break;
                    }
                    s += c;
                }
                if (!closed) return LoadError(u"Missing close-quote", list, curLine_);
                p.defaultKind = kDefaultString;
                p.defaultValue = Value(s);
            } else {
                size_t wb = pos;
                while (pos < n && list[pos] != u',' && !IsBlank(list[pos]) && list[pos] != u'=' && list[pos] != u')')
                    ++pos;
                StringView w = list.substr(wb, pos - wb);
                if (w.size() > 255 || w.empty()) return LoadError(u"Unsupported parameter default.", list, curLine_);
                if (EqualsNoCase(w, "false") || w == u"假") {
                    p.defaultKind = kDefaultInteger;
                    p.defaultValue = Value(int64_t(0));
                } else if (EqualsNoCase(w, "true") || w == u"真") {
                    p.defaultKind = kDefaultInteger;
                    p.defaultValue = Value(int64_t(1));
                } else if (EqualsNoCase(w, "unset") || w == u"空") {
                    p.defaultKind = kDefaultUnset;
                } else {
                    TokenKind k = ClassifyNumber(w, true, false, true);
                    if (k == TokenKind::Integer) {
                        p.defaultKind = kDefaultInteger;
                        p.defaultValue = Value(TextToInteger(w));
                    } else if (k == TokenKind::Float) {
                        p.defaultKind = kDefaultFloat;
                        p.defaultValue = Value(TextToFloat(w));
                    } else {
                        return LoadError(u"Unsupported parameter default.", list, curLine_);
                    }
                }
            }
            sawDefault = true;
            skip();
            if (pos < n && list[pos] != u',') return LoadError(u"Unsupported parameter default.", list, curLine_);
        } else {
            if (sawDefault) return LoadError(u"Parameter default required.", name, curLine_);
            f->minParams = int(f->params.size()) + 1;
        }
        f->params.push_back(std::move(p));
        skip();
        if (pos >= n) return true;
        if (list[pos] != u',') return LoadError(u"Missing comma", list, curLine_);
        ++pos;
        skip();
        if (pos >= n) return LoadError(u"Missing parameter name.", list, curLine_);
    }
}

bool Loader::DefineFunction(StringView header, bool isStatic, bool classBody, FuncDef*& out, bool inExpr,
                            StringView exprBody) {
    size_t we = 0;
    while (we < header.size() && (IsNameChar(header[we]) || (classBody && header[we] == u'.'))) ++we;
    StringView name = header.substr(0, we);
    size_t close = FindMatchingCloser(header, we + 1, u')');
    if (we >= header.size() || header[we] != u'(' || close >= header.size())
        return LoadError(u"Invalid function declaration.", header, curLine_);
    StringView params = header.substr(we + 1, close - we - 1);
    StringView after = TrimBlanks(header.substr(close + 1));

    FuncDef* f = new FuncDef;
    out = f;
    bool method = classBody && !inExpr;
    if (!method) {
        if (name.size() > 253) return LoadError(u"Function name too long.", name, curLine_);
        if (!name.empty() && !ValidateName(name, NameKind::Function, curLine_)) return false;
        f->name.assign(name);
        if (!name.empty()) {
            Var* v;
            if (curFunc_) {
                Var* old = curFunc_->locals.Find(name);
                if (!old) old = curFunc_->statics.Find(name);
                if (old)
                    return LoadError(u"This function declaration conflicts with an existing " + VarKindWord(old) + u".",
                                     name, curLine_);
                v = CreateLocal(curFunc_, name, 0);
                curFunc_->nested.push_back(f);
            } else {
                if (Var* old = g_script.globals.Find(name))
                    return LoadError(u"This function declaration conflicts with an existing " + VarKindWord(old) + u".",
                                     name, curLine_);
                v = FindGlobal(name, true);
            }
            v->type = VarType::ReadOnly;
            v->attrs = kAttrWrittenSomewhere | kAttrConstant;
            v->constDef = f;
            f->constVar = v;
        } else if (curFunc_) {
            curFunc_->nested.push_back(f);
        }
        f->outer = curFunc_;
        f->assumeGlobal = curFunc_ ? curFunc_->assumeGlobal : false;
    } else {
        if (!DefineMethodTarget(f, name, isStatic)) return false;
    }
    f->isFatArrow = inExpr || after.substr(0, 2) == u"=>";
    if (f->isMethod) {
        Var* self = CreateLocal(f, u"this", kScopeParameter);
        self->attrs |= kAttrWrittenSomewhere;
        ParamDef p;
        p.var = self;
        f->params.push_back(std::move(p));
        f->minParams = 1;
        if (methodIsSetter_) {
            Var* val = CreateLocal(f, u"value", kScopeParameter);
            val->attrs |= kAttrWrittenSomewhere;
            ParamDef q;
            q.var = val;
            f->params.push_back(std::move(q));
            f->minParams = 2;
        }
    }
    size_t endPos = 0;
    if (!ParseParams(f, params, endPos)) return false;
    if (!inExpr && !pendingLabels_.empty())
        return LoadError(u"A label must not point to a function.", header, curLine_);

    UserFunc* obj = new UserFunc(f);
    f->object = obj;
    if (f->constVar) f->constVar->value = Value::FromObject(obj);
    g_script.functions.push_back(f);
    if (f->isMethod && !AttachMethod(f)) return false;

    if (inExpr) return GenerateArrowBody(f, exprBody, true);
    if (after.substr(0, 2) == u"=>") {
        StringView body = TrimBlanks(after.substr(2));
        if (body.empty()) return LoadError(u"Invalid function declaration.", header, curLine_);
        return GenerateArrowBody(f, body, false);
    }
    funcAwaitingBrace_ = f;
    if (after == u"{") return AddLine(ACT_BLOCK_BEGIN) != nullptr;
    if (!after.empty()) return LoadError(u"Invalid function declaration.", header, curLine_);
    return true;
}

bool Loader::GenerateArrowBody(FuncDef* f, StringView body, bool saveState) {
    BlockCtx saved;
    std::vector<Label*> savedLabels;
    FuncDef* savedAwait = funcAwaitingBrace_;
    if (saveState) {
        saved = blocks_.back();
        blocks_.back().pending = nullptr;
        blocks_.back().awaiting.clear();
        savedLabels.swap(pendingLabels_);
    }
    FuncDef* savedCur = curFunc_;
    funcAwaitingBrace_ = f;
    Line* open = AddLine(ACT_BLOCK_BEGIN);
    if (!open) return false;
    open->isFatArrowBody = true;
    std::vector<ArgRecord> args(1);
    TranslateEscapes(body, args[0].text, args[0].literal);
    args[0].isExpr = true;
    if (!AddLine(ACT_RETURN, std::move(args))) return false;
    if (!AddLine(ACT_BLOCK_END)) return false;
    curFunc_ = savedCur;
    if (saveState) {
        BlockCtx& ctx = blocks_.back();
        ctx.pending = saved.pending;
        ctx.awaiting = saved.awaiting;
        ctx.firstInside = saved.firstInside;
        savedLabels.swap(pendingLabels_);
        funcAwaitingBrace_ = savedAwait;
    }
    return true;
}

}  // namespace tdw
