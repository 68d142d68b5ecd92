#include "loader/validate.h"

#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "exec/var.h"
#include "exec/builtin_vars.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/line.h"
#include "loader/token_stack.h"
#include "loader/scopes.h"
#include "loader/script.h"
#include "objects/classes.h"
#include "objects/func.h"
#include "objects/object.h"

namespace tdw {

Object* FindClassByName(StringView dotted);  // class_defs.cpp

namespace {

bool IsFunctionBrace(Line* l) { return l && l->action == ACT_BLOCK_BEGIN && l->blockFunc; }

std::vector<Label*>& LabelsOf(Line* l) { return l->func ? l->func->labels : g_script.labels; }

Label* FindLabel(Line* l, StringView name) {
    for (Label* lb : LabelsOf(l))
        if (EqualsNoCase(lb->name, name)) return lb;
    return nullptr;
}

bool ValidateBreakContinue(Line* l) {
    StringView arg;
    if (!l->args.empty()) {
        if (l->args[0].isExpr) return LoadErrorAt(l, u"Parameter #1 invalid.", l->args[0].text);
        arg = l->args[0].text;
    }
    int levels = 1;
    Label* label = nullptr;
    if (!arg.empty()) {
        if (ClassifyNumber(arg, false, false, false) == TokenKind::Integer) {
            levels = int(TextToInteger(arg));
            if (levels < 1) return LoadErrorAt(l, u"Parameter #1 invalid.", arg);
        } else {
            label = FindLabel(l, arg);
            if (!label) return LoadErrorAt(l, u"Label not found in current scope.", arg);
        }
    }
    int found = 0;
    Line* innermost = nullptr;
    Line* target = nullptr;
    for (Line* p = l->parent; p; p = p->parent) {
        if (p->action == ACT_FINALLY || IsFunctionBrace(p)) break;
        if (IsLoopAction(p->action)) {
            ++found;
            if (!innermost) innermost = p;
            if (label ? label->target == p : found == levels) {
                target = p;
                break;
            }
        }
    }
    if (!found) return LoadErrorAt(l, u"Break/Continue must be enclosed by a Loop.", {});
    if (!target) return LoadErrorAt(l, u"Parameter #1 invalid.", arg);
    if (target != innermost) l->jumpTarget = target;
    return true;
}

bool CheckFinallyExit(Line* from, Line* stopParent) {
    for (Line* p = from; p && p != stopParent; p = p->parent) {
        if (IsFunctionBrace(p)) break;
        if (p->action == ACT_FINALLY) return false;
    }
    return true;
}

String CannotMessage(Var* v, const char16_t* action) {
    return u"This " + VarKindWord(v) + u" cannot " + String(action) + u".";
}

bool IsWritable(Var* v, bool reference) {
    Var* r = v->Resolve();
    if (r->type == VarType::ReadOnly) return false;
    if (r->type == VarType::BuiltIn) return !reference && r->builtin && r->builtin->set;
    return true;
}

bool CheckWritable(Line* l, Var* v, uint8_t usage) {
    bool ref = usage == kUsageRef;
    if (IsWritable(v, ref)) return true;
    const char16_t* action = usage == kUsageRef ? u"have its reference taken"
                             : usage == kUsageOutput ? u"be used as an output variable"
                                                     : u"be assigned a value";
    return LoadErrorAt(l, CannotMessage(v, action), v->name);
}

void WarnUnsetRead(Line* l, Var* v) {
    if (g_script.warnVarUnset == WarnMode::Off) return;
    Var* r = v->Resolve();
    if (r->type != VarType::Plain || (v->attrs & (kAttrWrittenSomewhere | kAttrDeclared)) ||
        (r->attrs & kAttrWrittenSomewhere) || (v->scope & kScopeHidden))
        return;
    if (v->attrs & kAttrReported) return;
    v->attrs |= kAttrReported;
    String extra = VarKindWord(v) + u" " + v->name;
    if (v->IsLocal() && g_script.globals.Find(v->name)) extra += u"  (same name as a global)";
    Warn(g_script.warnVarUnset, u"This variable has not been assigned a value.", extra, l->lineNumber);
}

// Simulates the evaluation stack and checks calls whose callee is known now.
bool CheckExpression(Line* l, CompiledExpr* e) {
    std::vector<int> producers;  // token index that produced each stack item
    auto pop = [&](int n) -> bool {
        if (int(producers.size()) < n) return false;
        producers.resize(producers.size() - size_t(n));
        return true;
    };
    for (size_t i = 0; i < e->tokens.size(); ++i) {
        ExprToken& t = e->tokens[i];
        int s = t.sym;
        if (s == SYM_END) break;
        if (s == SYM_VAR && t.var) {
            if (t.usage == kUsageTarget || t.usage == kUsageRef || t.usage == kUsageOutput) {
                if (!CheckWritable(l, t.var, t.usage)) return false;
            } else if (t.usage == kUsageRead) {
                WarnUnsetRead(l, t.var);
            }
        }
        if (s != SYM_CALL) {
            if (!pop(TokenPops(t))) return LoadErrorAt(l, u"Syntax error.", e->text);
            if (TokenProduces(t)) producers.push_back(int(i));
            continue;
        }
        // A call: its arguments, a dynamic name and its target.
        CallDesc* d = t.call;
        int params = d->paramCount;
        if (d->flags & kCallGetHalf) {
            // The get half of a compound update leaves its operands in place.
            int need = params + 1 + ((d->flags & kCallDynName) ? 1 : 0);
            if (int(producers.size()) < need) return LoadErrorAt(l, u"Syntax error.", e->text);
            producers.push_back(int(i));
            continue;
        }
        size_t firstArg = producers.size() >= size_t(params) ? producers.size() - size_t(params) : 0;
        std::vector<int> argProducers(producers.begin() + long(firstArg), producers.end());
        if (!pop(params)) return LoadErrorAt(l, u"Syntax error.", e->text);
        bool hasTarget = !d->func;
        if (d->flags & kCallDynName) {
            if (!pop(1)) return LoadErrorAt(l, u"Syntax error.", e->text);
        }
        int callee = -1;
        if (hasTarget) {
            if (producers.empty()) return LoadErrorAt(l, u"Syntax error.", e->text);
            callee = producers.back();
            pop(1);
        }
        // A plain call of a constant function: bind the callee now.
        if (callee >= 0 && !d->hasName && (d->flags & kCallParens) && !(d->flags & kCallDynName)) {
            ExprToken& ct = e->tokens[size_t(callee)];
            if (ct.sym == SYM_VAR && ct.var && ct.usage == kUsageRead) {
                Var* cv = ct.var->Resolve();
                if (cv->type == VarType::ReadOnly && (cv->attrs & kAttrConstant) && cv->value.IsObject() &&
                    AsFunc(cv->value.object())) {
                    d->func = cv->value.object();
                    d->func->AddRef();
                    ct.sym = SYM_NOP;
                    ct.var = nullptr;
                }
            }
        }
        if (d->func && (d->flags & kCallParens) && !d->hasName) {
            Func* f = AsFunc(d->func);
            if (f && d->func != nullptr) {
                bool expand = d->flags & kCallExpand;
                int n = params;
                if (!expand && n < f->minParams)
                    return LoadErrorAt(l, u"Too few parameters passed to function.", f->name);
                if (!f->isVariadic && (expand ? n - 1 : n) > f->maxParams)
                    return LoadErrorAt(l, u"Too many parameters passed to function.", f->name);
                for (int k = 0; k < n && k < f->minParams; ++k) {
                    ExprToken& at = e->tokens[size_t(argProducers[size_t(k)])];
                    if (at.sym == SYM_MISSING) return LoadErrorAt(l, u"Missing a required parameter.", f->name);
                }
                // "&var" at a by-reference parameter passes the variable itself.
                for (int k = 0; k < n; ++k) {
                    ExprToken& at = e->tokens[size_t(argProducers[size_t(k)])];
                    if (at.sym == SYM_REF && f->ArgIsByRef(k)) at.flags |= kTokByRef;
                }
            }
        }
        producers.push_back(int(i));
    }
    if (producers.size() != 1) return LoadErrorAt(l, u"Syntax error.", e->text);
    return true;
}

bool ValidateCatch(Line* l) {
    CatchInfo* info = l->catchInfo;
    if (info->outputVar && !CheckWritable(l, info->outputVar, kUsageOutput)) return false;
    StringView list = info->classList;
    size_t pos = 0;
    while (pos < list.size()) {
        while (pos < list.size() && IsBlank(list[pos])) ++pos;
        size_t b = pos;
        while (pos < list.size() && (IsNameChar(list[pos]) || list[pos] == u'.')) ++pos;
        StringView name = list.substr(b, pos - b);
        if (name.empty()) return LoadErrorAt(l, u"Syntax error.", list);
        Object* cls = FindClassByName(name);
        Object* proto = cls ? ClassPrototype(cls) : nullptr;
        if (!proto) return LoadErrorAt(l, u"Invalid class.", name);
        if (info->prototypes.size() >= 19) return LoadErrorAt(l, u"Too many classes.", name);
        info->prototypes.push_back(proto);
        while (pos < list.size() && IsBlank(list[pos])) ++pos;
        if (pos >= list.size()) break;
        if (list[pos] != u',') return LoadErrorAt(l, u"Syntax error.", list);
        ++pos;
        if (TrimBlanks(list.substr(pos)).empty()) return LoadErrorAt(l, u"Syntax error.", list);
    }
    return true;
}

bool IsJumpAction(int a) {
    return a == ACT_BREAK || a == ACT_CONTINUE || a == ACT_GOTO || a == ACT_RETURN || a == ACT_THROW;
}

void CheckUnreachable(Line* l) {
    if (g_script.warnUnreachable == WarnMode::Off || !IsJumpAction(l->action)) return;
    Line* n = l->next;
    while (n && IsFunctionBrace(n)) n = n->blockFunc->blockEnd ? n->blockFunc->blockEnd->next : nullptr;
    if (!n || n->parent != l->parent) return;
    if (n->action == ACT_BLOCK_END || n->action == ACT_EXIT || n->action == ACT_CASE) return;
    for (Label* lb : LabelsOf(n))
        if (lb->target == n) return;
    Warn(g_script.warnUnreachable,
         u"This line will never execute, due to " + String(ActionNameEnglish(l->action)) + u" preceeding it.", {},
         n->lineNumber);
}

}  // namespace

Label* ResolveGotoLabel(Line* l, StringView name, String& message) {
    Label* lb = FindLabel(l, name);
    if (!lb || !lb->target) {
        message = u"Label not found in current scope.";
        return nullptr;
    }
    Line* targetParent = lb->target->parent;
    // Walking out from the Goto towards the label's block must not leave a Finally.
    bool enclosed = targetParent == nullptr;
    for (Line* p = l->parent; p; p = p->parent) {
        if (p == targetParent) {
            enclosed = true;
            break;
        }
        if (p->action == ACT_FINALLY) {
            message = u"Jumps cannot exit a FINALLY block.";
            return nullptr;
        }
    }
    if (!enclosed) {
        message = u"A Goto must not jump into a block that doesn't enclose it.";
        return nullptr;
    }
    return lb;
}

bool ValidateLines() {
    for (Line* l : g_script.allLines) {
        switch (l->action) {
        case ACT_BREAK:
        case ACT_CONTINUE:
            if (!ValidateBreakContinue(l)) return false;
            break;
        case ACT_GOTO:
            if (!l->args.empty() && !l->args[0].isExpr) {
                String msg;
                Label* lb = ResolveGotoLabel(l, l->args[0].text, msg);
                if (!lb) return LoadErrorAt(l, msg, l->args[0].text);
                l->gotoLabel = lb;
            }
            break;
        case ACT_RETURN:
            if (!CheckFinallyExit(l->parent, nullptr)) return LoadErrorAt(l, u"Jumps cannot exit a FINALLY block.", {});
            break;
        case ACT_CATCH:
            if (!ValidateCatch(l)) return false;
            break;
        case ACT_ASSIGN:
        case ACT_FOR:
            for (ArgRecord& a : l->args)
                if (a.kind == ARG_OUTPUT_VAR && a.var &&
                    !CheckWritable(l, a.var, l->action == ACT_ASSIGN ? kUsageTarget : kUsageOutput))
                    return false;
            break;
        default: break;
        }
        for (ArgRecord& a : l->args)
            if (a.expr && !CheckExpression(l, a.expr)) return false;
        CheckUnreachable(l);
    }
    return true;
}

}  // namespace tdw
