// Calling script functions: argument binding, by-reference parameters, defaults, variadic
// parameters, recursion, captured-variable frames and closures.
#include "exec/user_func.h"

#include <vector>

#include "exec/assign.h"
#include "exec/core_reset.h"
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/executor.h"
#include "exec/number_text.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "loader/func_def.h"
#include "loader/line.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/value_util.h"

namespace tdw {

// The variables of one call that nested functions captured: they outlive the call while a
// closure (or a VarRef) still refers to them.
struct CapturedFrame {
    int refs = 1;
    FuncDef* def;
    std::vector<Var*> slots;
    CapturedFrame* link;  // the enclosing function's frame (counted)

    CapturedFrame(FuncDef* d, CapturedFrame* l) : def(d), link(l) {
        for (Var* v : d->capturedLocals) {
            Var* s = new Var(v->name, v->scope);
            slots.push_back(s);
        }
        if (link) ++link->refs;
    }
    void AddRef() { ++refs; }
    void Release() {
        if (--refs == 0) {
            for (Var* s : slots) delete s;
            CapturedFrame* l = link;
            delete this;
            if (l) l->Release();
        }
    }
};

namespace {

CapturedFrame* g_currentFrame = nullptr;

CapturedFrame* FindFrame(CapturedFrame* from, FuncDef* def) {
    for (CapturedFrame* f = from; f; f = f->link)
        if (f->def == def) return f;
    return nullptr;
}

String ParamRequiresRef(int index, const Value& v) {
    String type, text;
    DescribeForError(v, type, text);
    return u"Parameter #" + IntegerToString(index) + u" requires a variable reference, but received a" +
           String(ArticleSuffix(type)) + u" " + type + u".";
}

}  // namespace

void ResetCapturedFrames() { g_currentFrame = nullptr; }

UserFunc::UserFunc(FuncDef* d) : Func(d->name), def(d) {
    minParams = d->minParams;
    maxParams = int(d->params.size());
    isVariadic = d->isVariadic;
}

bool UserFunc::ArgIsByRef(int index) {
    return index >= 0 && size_t(index) < def->params.size() && def->params[size_t(index)].byRef;
}

ExecResult UserFunc::Call(ResultToken& result, Value** params, int count) {
    return result.result = CallUserFunction(def, result, params, count, nullptr);
}

IObject* UserFunc::CloseIfNeeded() {
    if (def->needsOuterFrame && def->outer) {
        if (CapturedFrame* f = FindFrame(g_currentFrame, def->outer)) return new Closure(def, f);
    }
    AddRef();
    return this;
}

Closure::Closure(FuncDef* d, CapturedFrame* f) : Func(d->name, ProtoOf(BuiltInClass::Closure)), def(d), frame(f) {
    minParams = AsFunc(d->object)->minParams;
    maxParams = AsFunc(d->object)->maxParams;
    isVariadic = AsFunc(d->object)->isVariadic;
    if (frame) frame->AddRef();
}

Closure::~Closure() {
    if (frame) frame->Release();
}

bool Closure::ArgIsByRef(int index) {
    return index >= 0 && size_t(index) < def->params.size() && def->params[size_t(index)].byRef;
}

ExecResult Closure::Call(ResultToken& result, Value** params, int count) {
    return result.result = CallUserFunction(def, result, params, count, frame);
}

ExecResult CallUserFunction(FuncDef* f, ResultToken& result, Value** params, int count, CapturedFrame* encl) {
    int nparams = int(f->params.size());
    if (count > nparams && !f->isVariadic)
        return ReportError(ErrorClass::Error, u"Too many parameters passed to function.", f->name, ExecResult::Fail);

    ThreadRecord& th = CurrentThread();
    std::vector<Var*>& locals = const_cast<std::vector<Var*>&>(f->locals.items());
    std::vector<Var*>& statics = const_cast<std::vector<Var*>&>(f->statics.items());
    (void)statics;

    // Recursion: arguments that read this function's locals are taken by value now, then every
    // local is saved and reset for the new activation.
    std::vector<Value> argCopies;
    std::vector<Var::State> backup;
    bool recursive = f->depth > 0;
    if (recursive) {
        argCopies.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            Value* p = params[i];
            if (p->IsVariable()) {
                Var* v = p->variable();
                bool byRefParam = i < nparams && f->params[size_t(i)].byRef;
                bool ownLocal = v->IsLocal() && !v->IsStatic() && f->locals.Find(v->name) == v;
                if (byRefParam && ownLocal) {
                    argCopies[size_t(i)] = Value::AdoptObject(MakeReference(v));
                    params[i] = &argCopies[size_t(i)];
                }
            }
        }
        backup.resize(locals.size());
        for (size_t i = 0; i < locals.size(); ++i) {
            Var* v = locals[i];
            if (v->attrs & kAttrConstant) continue;
            v->SaveTo(backup[i]);
        }
    }
    ++f->depth;
    FuncDef* savedFunc = th.currentFunc;
    bool savedInBuiltIn = th.inBuiltIn;
    CapturedFrame* savedFrame = g_currentFrame;
    CapturedFrame* frame = nullptr;
    ExecResult r = ExecResult::Ok;

    bool cleanedUp = false;
    auto cleanup = [&]() {
        if (cleanedUp) return;
        cleanedUp = true;
        for (Var* v : locals) {
            if (v->attrs & kAttrConstant) continue;
            v->Reset();
            if (v->type == VarType::ReadOnly) v->type = VarType::Plain;
        }
        // Parameters and captured aliases keep their kind flags; constants of closures reset.
        if (recursive)
            for (size_t i = 0; i < locals.size(); ++i)
                if (!(locals[i]->attrs & kAttrConstant)) locals[i]->RestoreFrom(backup[i]);
        --f->depth;
        th.currentFunc = savedFunc;
        th.inBuiltIn = savedInBuiltIn;
        g_currentFrame = savedFrame;
        if (frame) frame->Release();
    };
    // A failed allocation (std::bad_alloc, reported by the caller's expression) unwinds
    // through here: the activation is undone as on any other way out.
    struct CleanupOnUnwind {
        decltype(cleanup)& run;
        ~CleanupOnUnwind() { run(); }
    } unwindGuard{cleanup};

    if (f->needsOuterFrame && !encl) encl = FindFrame(g_currentFrame, f->outer);
    if (!f->freeVars.empty() && !encl) {
        cleanup();
        return ReportError(ErrorClass::Error, u"Func out of scope.", f->name, ExecResult::Fail);
    }
    if (f->needsFrame) {
        frame = new CapturedFrame(f, encl);
        g_currentFrame = frame;
        for (size_t i = 0; i < f->capturedLocals.size(); ++i) f->capturedLocals[i]->MakeAlias(frame->slots[i], nullptr);
    } else {
        g_currentFrame = nullptr;
    }
    for (const FuncDef::FreeVar& fv : f->freeVars) {
        CapturedFrame* owner = FindFrame(encl, fv.owner);
        if (!owner) {
            cleanup();
            return ReportError(ErrorClass::Error, u"Func out of scope.", f->name, ExecResult::Fail);
        }
        fv.alias->MakeAlias(owner->slots[size_t(fv.slot)], nullptr);
    }
    // Closures of nested functions that reach this call's variables.
    for (FuncDef* n : f->nested) {
        if (!n->needsOuterFrame || !n->constVar) continue;
        Var* cv = n->constVar->Resolve();
        cv->value = Value::AdoptObject(new Closure(n, frame));
        cv->type = VarType::ReadOnly;
        cv->attrs &= uint8_t(~kAttrUnset);
    }

    // Parameters.
    for (int i = 0; i < nparams; ++i) {
        const ParamDef& p = f->params[size_t(i)];
        Value* arg = i < count ? params[i] : nullptr;
        if (!arg || arg->IsOmitted()) {
            switch (p.defaultKind) {
            case kDefaultNone:
                cleanup();
                return ReportError(ErrorClass::Error, u"Missing a required parameter.", p.var->name, ExecResult::Fail);
            case kDefaultUnset: break;
            default: p.var->Resolve()->Assign(p.defaultValue); break;
            }
            continue;
        }
        if (p.byRef) {
            if (arg->IsVariable()) {
                Var* target = arg->variable();
                if (p.var->scope & kScopeCaptured) {
                    VarRef* ref = MakeReference(target);
                    p.var->Resolve()->MakeAlias(&ref->var, ref);
                } else {
                    p.var->MakeAlias(target, nullptr);
                }
                continue;
            }
            Value scratch;
            const Value& rv = ResolveRef(*arg, scratch);
            VarRef* ref = rv.IsObject() ? AsVarRef(rv.object()) : nullptr;
            if (!ref) {
                cleanup();
                return ReportError(ErrorClass::TypeError, ParamRequiresRef(i + 1, *arg), ValueText(rv), ExecResult::Fail);
            }
            ref->AddRef();
            p.var->Resolve()->MakeAlias(&ref->var, ref);
            continue;
        }
        if (arg->IsVariable()) {
            Value v;
            if ((r = ReadVarValue(arg->variable(), v, true)) != ExecResult::Ok) {
                cleanup();
                return r;
            }
            if (!v.IsOmitted()) p.var->Resolve()->Assign(std::move(v));
        } else {
            p.var->Resolve()->Assign(*arg);
        }
    }
    if (f->restVar) {
        Array* rest = new Array();
        for (int i = nparams; i < count; ++i) rest->AppendValue(*params[i]);
        f->restVar->Resolve()->Assign(Value::AdoptObject(rest));
    }

    th.currentFunc = f;
    th.inBuiltIn = false;
    Value ret;
    Line* jumpTo = nullptr;
    r = ExecLines(f->firstLine, ExecMode::UntilBlockEnd, &ret, jumpTo);
    if (r == ExecResult::Returned || r == ExecResult::Ok) {
        r = ExecResult::Ok;
        result.value = std::move(ret);
    }
    cleanup();
    return r;
}

}  // namespace tdw
