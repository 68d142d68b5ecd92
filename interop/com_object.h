// The script-side wrapper of a COM value: an interface pointer, a SAFEARRAY, a reference
// into COM storage, or a typed scalar. A VT_DISPATCH wrapper forwards member access to
// the server's IDispatch; every other kind is served by its class prototype.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <cstdint>
#include "objects/object_base.h"

namespace tdw {

class ComEvent;

// Wrapper flags (ComObjFlags).
enum : uint16_t {
    kComOwnsValue = 0x2,  // the wrapper owns its SAFEARRAY: destroyed with it, copied when passed by value
};

class ComObject : public ObjectBase {
public:
    // Takes over one reference to an interface, or ownership of an array when `flags`
    // says so. For scalar types `bits` is the value itself.
    ComObject(VARTYPE vt, int64_t bits, uint16_t flags = 0);
    // Wraps an IDispatch (taking over the caller's reference).
    static ComObject* ForDispatch(IDispatch* disp) { return new ComObject(VT_DISPATCH, int64_t(uintptr_t(disp))); }
    ~ComObject() override;

    using ObjectBase::Invoke;
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;
    StringView Type() override;
    IObject* GetBase() override;
    bool IsOfType(Object* prototype) override;

    VARTYPE vt() const { return vt_; }
    uint16_t flags() const { return flags_; }
    void SetFlags(uint16_t f) { flags_ = f; }
    int64_t bits() const { return bits_; }
    void* pointer() const { return reinterpret_cast<void*>(uintptr_t(bits_)); }
    IUnknown* unknown() const { return static_cast<IUnknown*>(pointer()); }
    IDispatch* dispatch() const { return static_cast<IDispatch*>(pointer()); }
    SAFEARRAY* array() const { return static_cast<SAFEARRAY*>(pointer()); }
    // The 8 value bytes, for typed values written in place.
    void* storage() { return &bits_; }
    void SetPointer(void* p) { bits_ = int64_t(uintptr_t(p)); }

    bool IsInterface() const { return vt_ == VT_DISPATCH || vt_ == VT_UNKNOWN; }
    bool IsLiveDispatch() const { return vt_ == VT_DISPATCH && bits_ != 0; }
    bool IsArray() const { return (vt_ & VT_ARRAY) && !(vt_ & VT_BYREF); }

    // The event sink attached by ComObjConnect (owned reference), or null.
    ComEvent* eventSink = nullptr;
    // Set when the wrapper's BSTR was made by the runtime (a typed VT_BSTR value).
    bool ownsBstr = false;

    // The wrapper as a VARIANT view (no reference added).
    void ToVariant(VARIANT& out) const;

private:
    // Member access forwarded to the server (a non-null VT_DISPATCH wrapper).
    ExecResult InvokeServer(ResultToken& result, int flags, const char16_t* name, Value** params, int count);

    int64_t bits_;
    VARTYPE vt_;
    uint16_t flags_;
    String typeName_;  // cached coclass name for Type()
    bool typeNameKnown_ = false;
};

// The wrapper behind a value, or null.
ComObject* AsComObject(IObject* obj);
ComObject* AsComObject(const Value& v);

}  // namespace tdw
