/*
 * Implements the lifetime, base chain and own properties of script objects. Lookups walk from the
 * object through base_ until an entry decides the result, and FindMetaMethod adds a small global
 * cache of bases known to lack a meta-function. Base changes and destruction clear cache slots,
 * while a changed insertion count makes older ones stale. Delete runs when the last reference is
 * released and may leave the object alive if __Delete stored it somewhere.
 */
#include "objects/object.h"
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw {

Object::Object(Object* base) : base_(base) {
    if (base_) {
        base_->AddRef();
        base_->flags_ |= kObjUsedAsBase;
    }
}

namespace {
// Per meta-function name: a base whose chain had no entry of that name, and the insertion
// count when that was seen. Any new such entry, any base change and the base's own end make
// it stale.
struct NoMetaOnChain {
    // Compared by address only and holds no reference, so the destructor must clear it before
    // another object can reuse the address.
    Object* base = nullptr;
    uint64_t stamp = 0;
};
// A few bases per name (instances of several classes, class objects), picked by address.
constexpr size_t kNoMetaWays = 16;
NoMetaOnChain g_noMeta[4][kNoMetaWays];

// Bases that share a slot overwrite each other, which costs only a repeated walk. Address 0x1240
// shifted by 5 is 146, and 146 % 16 picks slot 2.
NoMetaOnChain& NoMetaSlot(int which, Object* base) {
    return g_noMeta[which][(reinterpret_cast<uintptr_t>(base) >> 5) % kNoMetaWays];
}
const char16_t* const kMetaNames[4] = {u"__Get", u"__Set", u"__Call", u"__Delete"};

bool ChainHasEntry(Object* o, StringView name) {
    for (; o; o = o->Base())
        if (o->FindOwn(name)) return true;
    return false;
}

// A given object can only sit in one slot per name, so just those four are checked. Null clears
// the whole table.
void ForgetChainsOf(Object* o) {
    if (o) {
        for (int which = 0; which < 4; ++which) {
            NoMetaOnChain& c = NoMetaSlot(which, o);
            if (c.base == o) c.base = nullptr;
        }
        return;
    }
    for (auto& row : g_noMeta)
        for (auto& c : row) c.base = nullptr;
}
}  // namespace

// An own entry is looked up first because the cache describes the chain from base_ upward, not
// this object.
IObject* Object::FindMetaMethod(MetaName which) {
    StringView name = kMetaNames[int(which)];
    if (props_.Get(name)) return FindMethod(name);
    NoMetaOnChain& c = NoMetaSlot(int(which), base_);
    if (!base_ || (base_ == c.base && c.stamp == g_metaEntriesInserted)) return nullptr;
    // Instances of one class share the chain above them: a miss there is remembered.
    if (ChainHasEntry(base_, name)) return base_->FindMethod(name);
    c.base = base_;
    c.stamp = g_metaEntriesInserted;
    return nullptr;
}

Object::~Object() {
    // Must happen while the address still belongs to this object.
    ForgetChainsOf(this);
    props_.Clear();
    if (base_) base_->Release();
}

Object* NewPlainObject() { return new Object(ObjectPrototype()); }

Object* AsObject(IObject* obj) {
    if (!obj) return nullptr;
    Object* root = ObjectPrototype();
    return root && obj->IsOfType(root) ? static_cast<Object*>(obj) : nullptr;
}

// The nearest __Class above an instance decides. If that entry is a property or not a string, the
// type is empty and the search does not go further up.
StringView Object::Type() {
    if (props_.Get(u"__Class")) return u"Prototype";
    for (Object* b = base_; b; b = b->base_) {
        if (PropEntry* e = b->props_.Get(u"__Class")) {
            if (!e->prop && e->value.IsString()) return e->value.text();
            return StringView();
        }
    }
    return u"Object";
}

// The Object.Prototype test comes first so that prototypes pass it too, which AsObject relies on.
// For other types a prototype does not count as an instance.
bool Object::IsOfType(Object* prototype) {
    if (prototype == ObjectPrototype()) return true;
    if (flags_ & kObjIsPrototype) return false;
    for (Object* b = base_; b; b = b->base_)
        if (b == prototype) return true;
    return false;
}

namespace {
Object* NativeRootOf(Object* o) {
    for (; o; o = o->Base())
        if (o->Flags() & kObjNativeRoot) return o;
    return nullptr;
}
}  // namespace

// The nearest native root must stay the same, with none on both sides counting as equal. The
// second walk refuses a base that has this object on its chain, since a loop would keep lookups
// from ending.
bool Object::CanSetBase(Object* newBase) const {
    if (NativeRootOf(newBase) != NativeRootOf(base_)) return false;
    for (Object* o = newBase; o; o = o->base_)
        if (o == this) return false;
    return true;
}

ExecResult Object::SetBase(Object* newBase) {
    if (!CanSetBase(newBase)) return ThrowError(ErrorClass::ValueError, u"Invalid base.");
    SetBaseUnchecked(newBase);
    return ExecResult::Ok;
}

void Object::SetBaseUnchecked(Object* newBase) {
    // Only an object that is some object's base can be part of a remembered chain.
    if (flags_ & kObjUsedAsBase) ForgetChainsOf(nullptr);
    // The new base is referenced before the old one is released, so it survives when both are the
    // same object or when only the old base was holding it.
    if (newBase) {
        newBase->AddRef();
        newBase->flags_ |= kObjUsedAsBase;
    }
    Object* old = base_;
    base_ = newBase;
    // Released last, once base_ already points to the new base, because this can run script code
    // through __Delete.
    if (old) old->Release();
}

void Object::SetOwnValue(StringView name, const Value& v) {
    bool found;
    size_t pos = props_.Find(name, found);
    PropEntry& e = found ? props_.At(pos) : props_.InsertAt(pos, name);
    bool wasRecord = e.prop != nullptr;
    if (wasRecord) {
        delete e.prop;
        e.prop = nullptr;
    }
    e.value = Resolve(v);
    // Overwriting one plain value with another is not a redefinition and leaves kObjTouched alone.
    if (!found || wasRecord) Touch();
}

// An existing record is kept, so a getter, setter and method defined separately under one name end
// up in the same record.
PropertyRecord& Object::DefineOwnProperty(StringView name) {
    bool found;
    size_t pos = props_.Find(name, found);
    PropEntry& e = found ? props_.At(pos) : props_.InsertAt(pos, name);
    if (!e.prop) {
        e.prop = new PropertyRecord;
        e.value = Value::Omitted();
    }
    Touch();
    return *e.prop;
}

bool Object::RemoveOwn(StringView name, Value* removed) {
    bool found;
    size_t pos = props_.Find(name, found);
    if (!found) return false;
    // Move the entry out first: releasing its contents may run __Delete, which may touch
    // this object's properties again.
    PropEntry gone = std::move(props_.At(pos));
    props_.RemoveAt(pos);
    Touch();
    if (removed) *removed = gone.prop ? Value() : std::move(gone.value);
    return true;
}

// The nearest Call wins, even past a getter. A getter does hide plain values further up, and a
// plain value that is not an object ends the search with null.
IObject* Object::FindMethod(StringView name) {
    bool getterSeen = false;
    for (Object* o = this; o; o = o->base_) {
        PropEntry* e = o->props_.Get(name);
        if (!e) continue;
        if (e->prop) {
            if (e->prop->call) return e->prop->call;
            if (e->prop->get) getterSeen = true;
            continue;
        }
        if (e->value.IsObject() && !getterSeen) return e->value.object();
        return nullptr;
    }
    return nullptr;
}

bool Object::HasPropOnChain(StringView name) {
    for (Object* o = this; o; o = o->base_)
        if (o->props_.Get(name)) return true;
    return false;
}

// Entries are appended in the source's order, so positions match without a search per name. This
// is why the target must be empty.
void Object::CopyOwnPropsFrom(const Object& src) {
    props_.SetCapacity(src.props_.Count());
    for (size_t i = 0; i < src.props_.Count(); ++i) {
        const PropEntry& s = src.props_.At(i);
        PropEntry& d = props_.InsertAt(props_.Count(), s.name);
        if (s.prop) {
            d.prop = new PropertyRecord;
            PropertyRecord::Assign(d.prop->get, s.prop->get);
            PropertyRecord::Assign(d.prop->set, s.prop->set);
            PropertyRecord::Assign(d.prop->call, s.prop->call);
        } else {
            d.value = s.value;
        }
    }
}

// Objects that own __Class, such as prototypes, are destroyed without running __Delete.
bool Object::Delete() {
    if (base_ && !props_.Get(u"__Class")) {
        if (IObject* method = FindMetaMethod(MetaName::Delete)) {
            auto& hooks = RuntimeHooks();
            void* saved = hooks.saveBeforeDelete ? hooks.saveBeforeDelete() : nullptr;
            {
                Value fn = Value::FromObject(method);
                Value self = Value::FromObject(this);
                Value* args[1] = {&self};
                ResultToken result;
                (void)method->Invoke(result, kInvokeCall, nullptr, fn, args, 1);
            }
            if (hooks.restoreAfterDelete) hooks.restoreAfterDelete(saved);
            // Release calls this with the count still at 1, so anything above that is a reference
            // __Delete left behind. The scope above ends first so its temporaries are not counted.
            // Release then drops the original reference.
            if (refCount_ > 1) return false;
        }
    }
    delete this;
    return true;
}

}  // namespace tdw
