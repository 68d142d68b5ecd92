#include "exec/assign.h"

#include "exec/builtin_vars.h"
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/var.h"
#include "loader/script.h"
#include "objects/classes.h"
#include "objects/object.h"

namespace tdw {

namespace {
ExecResult CannotAssign(Var* v) {
    return ReportError(ErrorClass::Error, u"This " + VarKindWord(v) + u" cannot be assigned a value.", v->name,
                       ExecResult::Fail);
}
}  // namespace

ExecResult AssignToVar(Var* v, Value&& value) {
    if (value.IsVariable()) {
        Value copy;
        TDW_TRY(ReadVarValue(value.variable(), copy));
        return AssignToVar(v, std::move(copy));
    }
    Var* h = v->Resolve();
    switch (h->type) {
    case VarType::Plain:
        h->Assign(std::move(value));
        return ExecResult::Ok;
    case VarType::BuiltIn: {
        if (!h->builtin || !h->builtin->set) return CannotAssign(v);
        ResultToken r;
        h->builtin->set(r, h->name, value);
        return r.result == ExecResult::Ok ? ExecResult::Ok : r.result;
    }
    default: return CannotAssign(v);
    }
}

ExecResult AssignToVar(Var* v, const Value& value) {
    Value copy(value);
    return AssignToVar(v, std::move(copy));
}

ExecResult ReadBuiltInVar(Var* v, Value& out) {
    Var* h = v->Resolve();
    if (!h->builtin || !h->builtin->get) {
        out = Value();
        return ExecResult::Ok;
    }
    ResultToken r;
    h->builtin->get(r, h->name);
    if (r.result != ExecResult::Ok) return r.result;
    out = std::move(r.value);
    return ExecResult::Ok;
}

ExecResult UnsetVarError(Var* v) {
    String extra = VarKindWord(v) + u" " + v->name;
    if (v->IsLocal() && g_script.globals.Find(v->name)) extra += u"  (same name as a global)";
    return ReportError(ErrorClass::Error, u"This variable has not been assigned a value.", extra, ExecResult::Fail);
}

ExecResult ReadVarValue(Var* v, Value& out, bool allowUnset) {
    Var* h = v->Resolve();
    if (h->type == VarType::BuiltIn) return ReadBuiltInVar(h, out);
    if (h->attrs & kAttrUnset) {
        if (h->type == VarType::ReadOnly && h->value.IsObject()) {
            // A class whose static initialisation has not run yet.
            h->attrs &= uint8_t(~kAttrUnset);
            Object* cls = AsObject(h->value.object());
            if (cls) {
                Value keep = h->value;
                TDW_TRY(InitializeObject(cls, nullptr, 0, h->name));
            }
            out = h->value;
            return ExecResult::Ok;
        }
        if (allowUnset) {
            out = Value::Omitted();
            return ExecResult::Ok;
        }
        return UnsetVarError(v);
    }
    out = h->value;
    return ExecResult::Ok;
}

}  // namespace tdw
