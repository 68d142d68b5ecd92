// Calling script functions: argument binding, by-reference parameters, defaults, variadic
// parameters, recursion, captured-variable frames and closures.
#include "exec/user_func.h"

#include <vector>

#include "exec/assign.h"
#include "exec/captured_frame.h"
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

namespace {

CapturedFrame* g_currentFrame = nullptr;

// The saved locals of every recursive activation, innermost last. Calls nest strictly (a
// pseudo-thread finishes before the one it interrupted resumes), so each call takes a range
// at the end and gives it back on return; the storage is reused instead of allocated per call.
std::vector<Var::State> g_savedLocals;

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

// The closures of the nested functions that reach this call's variables, each stored in
// the function's own variable.
__attribute__((noinline)) void MakeNestedClosures(FuncDef* f, CapturedFrame* frame) {
    for (FuncDef* n : f->nested) {
        if (!n->needsOuterFrame || !n->constVar) continue;
        Var* cv = n->constVar->Resolve();
        // Held in a variable of this very frame: a member, or it would keep the frame alive.
        bool member = (n->constVar->scope & kScopeCaptured) != 0;
        cv->value = Value::AdoptObject(new Closure(n, frame, member));
        cv->type = VarType::ReadOnly;
        cv->attrs &= uint8_t(~kAttrUnset);
    }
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

Closure::Closure(FuncDef* d, CapturedFrame* f, bool member)
    : Func(d->name, ProtoOf(BuiltInClass::Closure)), def(d), frame(f) {
    minParams = AsFunc(d->object)->minParams;
    maxParams = AsFunc(d->object)->maxParams;
    isVariadic = AsFunc(d->object)->isVariadic;
    if (!frame) return;
    if (member) {
        AddFlags(kObjClosureFrame);
        frame->members.push_back(this);
    } else {
        frame->AddRef();
    }
}

Closure::~Closure() {
    if (frame && !IsMember()) frame->Release();
}

ULONG STDMETHODCALLTYPE Closure::AddRef() {
    if (!IsMember()) return Func::AddRef();
    frame->AddRef();
    return ULONG(frame->refs);
}

ULONG STDMETHODCALLTYPE Closure::Release() {
    if (!IsMember()) return Func::Release();
    int left = frame->refs - 1;
    frame->Release();  // may destroy the frame, and with it this closure
    return ULONG(left);
}

void Closure::LeaveFrame() {
    RemoveFlags(kObjClosureFrame);
    frame = nullptr;
}

bool Closure::ArgIsByRef(int index) {
    return index >= 0 && size_t(index) < def->params.size() && def->params[size_t(index)].byRef;
}

ExecResult Closure::Call(ResultToken& result, Value** params, int count) {
    if (!frame)
        return result.result = ReportError(ErrorClass::Error, u"Func out of scope.", def->name, ExecResult::Fail);
    // The body's free variables point into the frame: keep it for the whole call, even if the
    // body drops the last reference to this closure.
    CapturedFrame* held = frame;
    held->AddRef();
    ExecResult r = CallUserFunction(def, result, params, count, held);
    held->Release();
    return result.result = r;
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
    std::vector<Value> argCopies;  // rarely needed: sized on first use only
    size_t backupBase = g_savedLocals.size();
    bool recursive = f->depth > 0;
    if (recursive) {
        for (int i = 0; i < count; ++i) {
            Value* p = params[i];
            if (p->IsVariable()) {
                Var* v = p->variable();
                bool byRefParam = i < nparams && f->params[size_t(i)].byRef;
                bool ownLocal = v->IsLocal() && !v->IsStatic() && f->locals.Find(v->name) == v;
                if (byRefParam && ownLocal) {
                    if (argCopies.empty()) argCopies.resize(size_t(count));
                    argCopies[size_t(i)] = Value::AdoptObject(MakeReference(v));
                    params[i] = &argCopies[size_t(i)];
                }
            }
        }
        g_savedLocals.resize(backupBase + locals.size());
        for (size_t i = 0; i < locals.size(); ++i) {
            Var* v = locals[i];
            if (v->attrs & kAttrConstant) continue;
            v->SaveTo(g_savedLocals[backupBase + i]);
        }
    }
    ++f->depth;
    FuncDef* savedFunc = th.currentFunc;
    Line* savedLine = th.currentLine;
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
        if (recursive) {
            for (size_t i = 0; i < locals.size(); ++i)
                if (!(locals[i]->attrs & kAttrConstant)) locals[i]->RestoreFrom(g_savedLocals[backupBase + i]);
            g_savedLocals.resize(backupBase);
        }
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
    if (frame) MakeNestedClosures(f, frame);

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
        // Errors later in the caller's expression belong to the caller's line. A failure
        // keeps the line where it happened, for a report made after unwinding.
        th.currentLine = savedLine;
    }
    cleanup();
    return r;
}

}  // namespace tdw
