/*
 * Maps names to Var objects for declarations, assignments, reads and run-time references. Inside a
 * function the search starts with its locals, statics and declared globals, then goes outwards
 * through the enclosing functions. The two binding paths differ at the end: a read falls back to
 * an existing global, while an assignment creates a new local unless the function or an enclosing
 * one leads to the globals. Built-ins enter g_script.globals through FindGlobal when first looked
 * up. A variable taken from an enclosing function becomes an alias in the inner one, and flags on
 * the functions in between record which frames are needed.
 */
#include "loader/scopes.h"

#include "exec/builtin_vars.h"
#include "exec/core_routines.h"
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "exec/var.h"
#include "lib/builtin_table.h"
#include "loader/func_def.h"
#include "loader/loader.h"
#include "loader/script.h"
#include "objects/builtin_classes.h"
#include "objects/func.h"
#include "objects/object.h"

namespace tdw {

namespace {

// Takes over the caller's reference to obj. The position must come from a failed Find of the same
// name, with nothing inserted into the globals since.
Var* NewConstantGlobal(StringView name, IObject* obj, size_t pos) {
    Var* v = new Var(name, kScopeGlobal | kScopeHidden);
    v->value = Value::AdoptObject(obj);
    v->type = VarType::ReadOnly;
    v->attrs = kAttrWrittenSomewhere | kAttrConstant;
    g_script.globals.Insert(v, pos);
    return v;
}

String ExistingKindWord(Var* v) { return VarKindWord(v); }

bool Conflict(StringView newKind, Var* existing, StringView name, int line) {
    String m = u"This " + String(newKind) + u" declaration conflicts with an existing " + ExistingKindWord(existing) +
               u".";
    return LoadError(m, name, line);
}

}  // namespace

// Looks at existing globals first, then at built-in functions, classes and variables, so a name
// already in the list hides a built-in. With create false it can still insert a global, but only
// for a built-in. A name of more than 253 characters gives null even when create is true.
Var* FindGlobal(StringView name, bool create) {
    if (name.size() > 253) return nullptr;
    size_t pos;
    if (Var* v = g_script.globals.Find(name, &pos)) return v;
    if (const BuiltInRow* row = FindBuiltInFunction(name)) {
        BuiltInFunc* f;
        // A row without a routine of its own uses the one registered under its name, if there is
        // one.
        if (!row->routine && CoreRoutineFor(row->name))
            f = new BuiltInFunc(row->name, CoreRoutineFor(row->name), row->minParams, row->maxParams, row->id, row->outputs);
        else
            f = NewBuiltInFunc(*row);
        return NewConstantGlobal(name, f, pos);
    }
    if (Object* cls = FindBuiltInClass(name)) {
        // NewConstantGlobal adopts a reference, so one is added for it here; the new function
        // object above already brings its own.
        cls->AddRef();
        return NewConstantGlobal(name, cls, pos);
    }
    if (const BuiltInVarRow* row = FindBuiltInVar(name)) {
        Var* v = new Var(name, kScopeGlobal | kScopeHidden);
        v->type = VarType::BuiltIn;
        v->builtin = row;
        v->attrs = kAttrWrittenSomewhere;
        g_script.globals.Insert(v, pos);
        return v;
    }
    if (!create) return nullptr;
    Var* v = new Var(name, kScopeGlobal);
    g_script.globals.Insert(v, pos);
    return v;
}

// Makes no search for an existing variable, so the caller has to look in both lists first.
// kScopeLocal is set on statics too; only kScopeStatic tells them apart.
Var* CreateLocal(FuncDef* f, StringView name, uint8_t scopeFlags) {
    VarList& list = (scopeFlags & kScopeStatic) ? f->statics : f->locals;
    Var* v = new Var(name, uint8_t(scopeFlags | kScopeLocal));
    list.Add(v);
    return v;
}

// Repeating a declaration of the same kind is accepted, while a different kind for the same name
// is a conflict. The kind indexes kWords and so must be 0 to 2. At top level it affects only the
// message, as the variable is a global in each case.
bool DeclareVariable(FuncDef* f, StringView name, int kind, int line) {
    static const char16_t* const kWords[] = {u"global", u"local", u"static"};
    if (!f) {
        Var* v = FindGlobal(name, true);
        if (v->type == VarType::ReadOnly || v->type == VarType::BuiltIn) return Conflict(kWords[kind], v, name, line);
        v->attrs |= kAttrDeclared | kAttrWrittenSomewhere;
        return true;
    }
    Var* local = f->locals.Find(name);
    Var* stat = f->statics.Find(name);
    Var* glob = f->globalDecls.Find(name);
    switch (kind) {
    case 0: {
        if (local) return Conflict(kWords[kind], local, name, line);
        if (stat) return Conflict(kWords[kind], stat, name, line);
        if (glob) return true;
        Var* v = FindGlobal(name, true);
        v->attrs |= kAttrDeclared | kAttrWrittenSomewhere;
        f->globalDecls.Add(v);
        return true;
    }
    case 1:
        if (glob) return Conflict(kWords[kind], glob, name, line);
        if (stat) return Conflict(kWords[kind], stat, name, line);
        if (local) {
            // Parameters and read-only locals cannot be declared again; an ordinary local is just
            // marked as declared.
            if ((local->scope & kScopeParameter) || local->type == VarType::ReadOnly)
                return Conflict(kWords[kind], local, name, line);
            local->attrs |= kAttrDeclared;
            return true;
        }
        CreateLocal(f, name, 0)->attrs |= kAttrDeclared;
        return true;
    default:
        if (glob) return Conflict(kWords[kind], glob, name, line);
        if (local) return Conflict(kWords[kind], local, name, line);
        if (stat) return true;
        CreateLocal(f, name, kScopeStatic)->attrs |= kAttrDeclared;
        return true;
    }
}

namespace {

// Marks the functions between `inner` (exclusive of `owner`) as needing their enclosing
// frame, so a closure chain reaches the frame that holds the captured variable.
void MarkFrameChain(FuncDef* inner, FuncDef* owner) {
    // If C is nested in B and B in A, and C uses a variable of A, then C and B are marked as
    // needing their outer frame, and B and A as needing a frame of their own.
    for (FuncDef* m = inner; m && m != owner; m = m->outer) {
        m->needsOuterFrame = true;
        if (m->outer) m->outer->needsFrame = true;
    }
    owner->needsFrame = true;
}

// Gives f a hidden alias that forwards to v and records the owner and slot where the variable is
// found.
Var* Capture(FuncDef* f, FuncDef* owner, Var* v, StringView name) {
    // A free-variable alias of the owner refers further out: capture the original instead.
    for (const FuncDef::FreeVar& fv : owner->freeVars) {
        // Say B has already captured x from A, and C inside B now names x. The search finds B's
        // alias, so owner and v are switched to A and its original x, and aliases never point at
        // other aliases.
        if (fv.alias == v) {
            owner = fv.owner;
            v = owner->capturedLocals[size_t(fv.slot)];
            break;
        }
    }
    int slot = -1;
    // A variable keeps one slot in its owner, however many inner functions capture it.
    for (size_t i = 0; i < owner->capturedLocals.size(); ++i)
        if (owner->capturedLocals[i] == v) slot = int(i);
    if (slot < 0) {
        slot = int(owner->capturedLocals.size());
        owner->capturedLocals.push_back(v);
        v->scope |= kScopeCaptured;
    }
    Var* alias = new Var(name, kScopeLocal | kScopeHidden);
    // Marking the alias as written also lets a function nested deeper read through it, since
    // FromEnclosing ignores locals that are neither written nor declared.
    alias->attrs = kAttrWrittenSomewhere | (v->attrs & kAttrUnset);
    alias->type = VarType::Forward;
    alias->target = v;
    // As one of f's locals, the alias is found at once on the next mention, so the same name is
    // not captured twice.
    f->locals.Add(alias);
    f->freeVars.push_back({alias, owner, slot});
    MarkFrameChain(f, owner);
    return alias;
}

// Enclosing functions' variables. Returns null when none applies.
Var* FromEnclosing(FuncDef* f, StringView name, bool forWrite, bool* toGlobal) {
    // Goes from the nearest enclosing function outwards. A null result has two meanings: with
    // toGlobal set the name belongs to the globals, otherwise no enclosing variable applies.
    for (FuncDef* o = f->outer; o; o = o->outer) {
        if (o->globalDecls.Find(name)) {
            *toGlobal = true;
            return nullptr;
        }
        if (Var* s = o->statics.Find(name)) return s;  // statics outlive every call
        Var* v = o->locals.Find(name);
        if (!v) {
            if (o->assumeGlobal) {
                *toGlobal = true;
                return nullptr;
            }
            continue;
        }
        if ((v->attrs & kAttrConstant) && !(v->constDef && v->constDef->needsOuterFrame))
            return v;  // a nested function that needs no closure
        // Such a local exists only because something read it, so a read does not capture it and
        // the caller goes on to the globals.
        if (!forWrite && !(v->attrs & (kAttrWrittenSomewhere | kAttrDeclared)) && !(v->scope & kScopeParameter))
            return nullptr;
        return Capture(f, o, v, name);
    }
    return nullptr;
}

void WarnLocalSameAsGlobal(FuncDef* f, StringView name, int line) {
    if (g_script.warnLocalSameAsGlobal == WarnMode::Off) return;
    // Searches the list directly because FindGlobal would insert a built-in of that name as a side
    // effect.
    Var* g = g_script.globals.Find(name);
    if (!g) return;
    Warn(g_script.warnLocalSameAsGlobal, u"This local variable has the same name as a global variable.",
         String(name) + u"  (in function " + f->name + u")", line);
}

}  // namespace

Var* ResolveForWrite(FuncDef* f, StringView name, int line) {
    if (name.size() > 253) {
        LoadError(u"Variable name too long.", name, line);
        return nullptr;
    }
    Var* v;
    if (!f) {
        // The first lookup does not create, so that only a really new name has to pass validation.
        v = FindGlobal(name, false);
        if (!v) {
            if (!ValidateName(name, NameKind::Variable, line)) return nullptr;
            v = FindGlobal(name, true);
        }
        v->attrs |= kAttrWrittenSomewhere;
        return v;
    }
    if ((v = f->locals.Find(name)) || (v = f->statics.Find(name))) {
        v->attrs |= kAttrWrittenSomewhere;
        return v;
    }
    if ((v = f->globalDecls.Find(name))) {
        v->attrs |= kAttrWrittenSomewhere;
        return v;
    }
    // Built-in variables are the same everywhere.
    if (FindBuiltInVar(name)) return FindGlobal(name, true);
    bool toGlobal = f->assumeGlobal;
    if (!toGlobal && f->outer) {
        if ((v = FromEnclosing(f, name, true, &toGlobal))) {
            v->attrs |= kAttrWrittenSomewhere;
            return v;
        }
    }
    if (toGlobal) {
        v = FindGlobal(name, false);
        if (!v) {
            if (!ValidateName(name, NameKind::Variable, line)) return nullptr;
            v = FindGlobal(name, true);
        }
        v->attrs |= kAttrWrittenSomewhere;
        return v;
    }
    if (!ValidateName(name, NameKind::Variable, line)) return nullptr;
    WarnLocalSameAsGlobal(f, name, line);
    // Reached even when a global of this name exists: a plain assignment in a function makes its
    // own variable, which is what the warning above is about.
    v = CreateLocal(f, name, f->assumeStatic ? kScopeStatic : 0);
    v->attrs |= kAttrWrittenSomewhere;
    return v;
}

Var* ResolveForRead(FuncDef* f, StringView name, int line) {
    if (name.size() > 253) {
        LoadError(u"Variable name too long.", name, line);
        return nullptr;
    }
    Var* v;
    if (!f) {
        v = FindGlobal(name, false);
        if (!v) {
            if (!ValidateName(name, NameKind::Variable, line)) return nullptr;
            v = FindGlobal(name, true);
        }
        v->attrs |= kAttrReadSomewhere;
        return v;
    }
    if ((v = f->locals.Find(name)) || (v = f->statics.Find(name)) || (v = f->globalDecls.Find(name))) {
        v->attrs |= kAttrReadSomewhere;
        return v;
    }
    bool toGlobal = f->assumeGlobal;
    if (!toGlobal && f->outer) {
        if ((v = FromEnclosing(f, name, false, &toGlobal))) return v;
    }
    // Unlike an assignment, a read accepts an existing global without a declaration. Built-in
    // functions and classes are also found here.
    v = FindGlobal(name, false);
    if (v) {
        v->attrs |= kAttrReadSomewhere;
        return v;
    }
    if (!ValidateName(name, NameKind::Variable, line)) return nullptr;
    // A name found nowhere still gets a variable, so the expression has something to bind to.
    if (toGlobal) v = FindGlobal(name, true);
    else v = CreateLocal(f, name, f->assumeStatic ? kScopeStatic : 0);
    v->attrs |= kAttrReadSomewhere;
    return v;
}

// Creates no script variables and does not walk the enclosing functions; what f captured while
// loading is found among its locals.
Var* ResolveDynamic(FuncDef* f, StringView name, bool forWrite, bool* needsGlobalDecl) {
    if (needsGlobalDecl) *needsGlobalDecl = false;
    if (name.size() > 253) return nullptr;
    if (f) {
        Var* v;
        if ((v = f->locals.Find(name)) || (v = f->statics.Find(name)) || (v = f->globalDecls.Find(name))) return v;
        if (f->assumeGlobal || !forWrite) return FindGlobal(name, false);
        // Tells the caller that a global exists but the function has not declared it, as opposed
        // to a name that is unknown.
        if (FindGlobal(name, false) && needsGlobalDecl) *needsGlobalDecl = true;
        return nullptr;
    }
    return FindGlobal(name, false);
}

}  // namespace tdw
