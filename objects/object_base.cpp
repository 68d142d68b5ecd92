#include "objects/object_base.h"
#include <cstring>
#include <vector>
#ifdef _WIN32
#include "interop/dispatch_bridge.h"
#endif

namespace tdw {

// {6E1F2A93-4C7B-4D2E-9B1A-5A3C7D9E0F21}: chosen once; never change it.
const IID kIID_IObject = {0x6E1F2A93, 0x4C7B, 0x4D2E, {0x9B, 0x1A, 0x5A, 0x3C, 0x7D, 0x9E, 0x0F, 0x21}};
const IID kIID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {
bool SameIID(REFIID a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }
}  // namespace

HRESULT STDMETHODCALLTYPE ObjectBase::QueryInterface(REFIID riid, void** ppv) {
    if (SameIID(riid, kIID_IUnknown) || SameIID(riid, kIID_IDispatch) || SameIID(riid, kIID_IObject)) {
        AddRef();
        *ppv = static_cast<IObject*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

namespace {
// Releasing the last reference to an object releases what it holds, so a long chain of
// objects would recurse once per link and could exhaust the stack. Past this many nested
// deletions the rest wait in a list that the outermost deletion works through.
constexpr int kMaxNestedDeletes = 1000;
thread_local int t_deleteDepth = 0;
thread_local std::vector<ObjectBase*> t_pendingDeletes;
}  // namespace

void ForgetAbandonedDeletes() {
    t_deleteDepth = 0;
    std::vector<ObjectBase*>().swap(t_pendingDeletes);
}

ULONG STDMETHODCALLTYPE ObjectBase::Release() {
    if (refCount_ != 1) return --refCount_;
    if (t_deleteDepth >= kMaxNestedDeletes) {
        t_pendingDeletes.push_back(this);  // still holds its one reference until then
        return 0;
    }
    ++t_deleteDepth;
    bool gone = Delete();
    if (t_deleteDepth == 1) {
        while (!t_pendingDeletes.empty()) {
            ObjectBase* next = t_pendingDeletes.back();
            t_pendingDeletes.pop_back();
            next->Delete();
        }
    }
    --t_deleteDepth;
    return gone ? 0 : --refCount_;
}

#ifdef _WIN32
// COM callers reach the script-level Invoke through the dispatch bridge.
HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfoCount(UINT* count) { return DispatchGetTypeInfoCount(this, count); }
HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) {
    return DispatchGetTypeInfo(this, index, lcid, info);
}
HRESULT STDMETHODCALLTYPE ObjectBase::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
    return DispatchGetIDsOfNames(this, riid, names, count, lcid, ids);
}
HRESULT STDMETHODCALLTYPE ObjectBase::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                             VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
    return DispatchInvokeForObject(this, id, riid, lcid, flags, params, result, excep, argErr);
}
#else
HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE ObjectBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE ObjectBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}
#endif

}  // namespace tdw
