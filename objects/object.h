// The general script object: own properties, a base, and member lookup along the chain.
#pragma once
#include <cstdint>
#include "objects/object_base.h"
#include "objects/property_list.h"

namespace tdw {

enum ObjectFlags : uint32_t {
    kObjIsPrototype = 0x1,  // a class prototype (owns __Class)
    kObjNativeRoot = 0x2,   // a prototype whose instances need a native layout
    kObjClosureFrame = 0x4, // used by closures
    kObjMapCaseShift = 3,   // two bits: the case mode of a Map
    kObjMapCaseMask = 0x18,
    kObjTouched = 0x100,    // own properties added, removed or redefined since armed
    kObjUsedAsBase = 0x200, // some object has (or had) this one as its base
};

class Object : public ObjectBase {
public:
    // Takes a new reference to `base` (which may be null).
    explicit Object(Object* base = nullptr);
    ~Object() override;

    using ObjectBase::Invoke;
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;
    StringView Type() override;
    IObject* GetBase() override { return base_; }
    bool IsOfType(Object* prototype) override;
    // Runs __Delete for instances; returns false when __Delete kept a reference.
    bool Delete() override;

    Object* Base() const { return base_; }
    uint32_t Flags() const { return flags_; }
    void AddFlags(uint32_t f) { flags_ |= f; }
    void RemoveFlags(uint32_t f) { flags_ &= ~f; }
    bool IsPrototype() const { return (flags_ & kObjIsPrototype) != 0; }

    // Replaces the base after the native-root and cycle checks; raises ValueError
    // "Invalid base." when they fail.
    ExecResult SetBase(Object* newBase);
    bool CanSetBase(Object* newBase) const;
    // For construction code that knows the base is acceptable.
    void SetBaseUnchecked(Object* newBase);

    // Own properties.
    PropertyList& Props() { return props_; }
    const PropertyList& Props() const { return props_; }
    PropEntry* FindOwn(StringView name) { return props_.Get(name); }
    bool HasOwn(StringView name) { return props_.Get(name) != nullptr; }
    // Defines or replaces an own plain value (a Variable is stored as its current value).
    void SetOwnValue(StringView name, const Value& v);
    // The own property record of that name, created (replacing a plain value) if needed.
    PropertyRecord& DefineOwnProperty(StringView name);
    // Defines (or replaces) the method of a property record.
    void DefineMethod(StringView name, IObject* fn) { PropertyRecord::Assign(DefineOwnProperty(name).call, fn); }
    // Removes an own property; `removed` receives a plain value. False when absent.
    bool RemoveOwn(StringView name, Value* removed = nullptr);

    // Finds a method along the chain (meta-functions, __Init, __New, __Delete, GetMethod).
    // No reference is added.
    IObject* FindMethod(StringView name);
    // FindMethod for a meta-function name; a chain without it is remembered (see object.cpp).
    enum class MetaName { Get, Set, Call, Delete };
    IObject* FindMetaMethod(MetaName which);
    // True if `name` exists anywhere on the chain.
    bool HasPropOnChain(StringView name);
    // Copies own properties of `src` into this empty object (the rules of Clone).
    void CopyOwnPropsFrom(const Object& src);

protected:
    void Touch() { flags_ |= kObjTouched; }

    Object* base_ = nullptr;
    PropertyList props_;
    uint32_t flags_ = 0;

    friend class ObjectInvoker;
};

// A new plain object with base Object.Prototype (one reference for the caller).
Object* NewPlainObject();

// The object behind a value if it is an Object (not merely an IObject), else null.
Object* AsObject(IObject* obj);

}  // namespace tdw
