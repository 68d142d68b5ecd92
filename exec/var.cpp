#include "exec/var.h"

#include "exec/text_compare.h"
#include "objects/iobject.h"

namespace tdw {

Var::~Var() {
    if (ownedRef) ownedRef->Release();
}

void Var::Reset() {
    IObject* ref = ownedRef;
    ownedRef = nullptr;
    target = nullptr;
    if (type == VarType::Forward) type = VarType::Plain;
    value = Value();
    attrs = uint8_t((attrs & ~kAttrUnset) | kAttrUnset);
    if (ref) ref->Release();
}

void Var::MakeAlias(Var* to, IObject* ref) {
    IObject* old = ownedRef;
    value = Value();
    type = VarType::Forward;
    target = to;
    ownedRef = ref;
    if (old) old->Release();
}

void Var::SaveTo(State& s) {
    s.value = std::move(value);
    s.target = target;
    s.ownedRef = ownedRef;
    s.type = type;
    s.attrs = attrs;
    value = Value();
    target = nullptr;
    ownedRef = nullptr;
    if (type == VarType::Forward) type = VarType::Plain;
    attrs |= kAttrUnset;
}

void Var::RestoreFrom(State& s) {
    // `s` is read completely before anything is released: a release may run script code
    // that moves the storage `s` lives in.
    IObject* old = ownedRef;
    Value saved(std::move(s.value));
    Var* savedTarget = s.target;
    IObject* savedRef = s.ownedRef;
    VarType savedType = s.type;
    uint8_t savedAttrs = s.attrs;
    s.ownedRef = nullptr;
    value = std::move(saved);
    target = savedTarget;
    ownedRef = savedRef;
    type = savedType;
    attrs = savedAttrs;
    if (old) old->Release();
}

Var* VarList::Find(StringView name, size_t* insertPos) const {
    size_t lo = 0, hi = items_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = CompareNoCase(items_[mid]->name, name);
        if (c == 0) {
            if (insertPos) *insertPos = mid;
            return items_[mid];
        }
        if (c < 0) lo = mid + 1;
        else hi = mid;
    }
    if (insertPos) *insertPos = lo;
    return nullptr;
}

Var* VarList::Add(Var* v) {
    size_t pos;
    Find(v->name, &pos);
    Insert(v, pos);
    return v;
}

}  // namespace tdw

namespace tdw {

String VarKindWord(Var* written) {
    Var* v = written->Resolve();
    if (v->type == VarType::BuiltIn) return u"built-in variable";
    if (v->type == VarType::ReadOnly && v->value.IsObject()) return String(v->value.object()->Type());
    if (written->scope & kScopeParameter) return u"parameter";
    if (written->scope & kScopeStatic) return u"static";
    if (written->scope & kScopeLocal) return u"local";
    return u"global";
}

}  // namespace tdw
