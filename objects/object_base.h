// Reference counting, the Release→Delete protocol and the COM identity shared by every
// script object.
#pragma once
#include <cstdint>
#include "objects/iobject.h"

namespace tdw {

// The runtime's own interface ID: QueryInterface answers it with the IObject pointer.
extern const IID kIID_IObject;
extern const IID kIID_IUnknown;
extern const IID kIID_IDispatch;

class ObjectBase : public IObject {
public:
    // COM identity: IUnknown, IDispatch and kIID_IObject all give this object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refCount_; }
    // At a count of 1 the object is offered to Delete; if it is destroyed, 0 is returned.
    // Otherwise (it was resurrected, or more references exist) the count drops by one.
    ULONG STDMETHODCALLTYPE Release() override;

    // The automation bridge is provided by the COM layer; plain objects answer E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excep, UINT* argErr) override;
    using IObject::Invoke;

    IObject* GetBase() override { return nullptr; }
    bool IsOfType(Object*) override { return false; }
    bool Delete() override {
        delete this;
        return true;
    }

    uint32_t RefCount() const { return refCount_; }

protected:
    ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    uint32_t refCount_ = 1;
};

// For running another script in this process after one was abandoned mid-run (its end
// skipped the frames in between): forgets a deletion that was in progress and the objects
// queued behind it, which are left as they are.
void ForgetAbandonedDeletes();

}  // namespace tdw
