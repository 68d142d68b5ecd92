#include "interop/com_event.h"
#include <ocidl.h>
#include <cstring>
#include <vector>
#include "app/thread_launch.h"
#include "app/thread_stack.h"
#include "exec/var.h"
#include "interop/com_object.h"
#include "interop/com_text.h"
#include "interop/dispatch_bridge.h"
#include "loader/script.h"
#include "objects/func.h"

namespace tdw {

namespace {
constexpr UINT kMaxEventArgs = 253;

// The global function an event goes to when no handler object is set, or null.
IObject* GlobalEventFunction(StringView name) {
    Var* var = g_script.globals.Find(name);
    if (!var) return nullptr;
    var = var->Resolve();
    if (var->type != VarType::ReadOnly || !var->value.IsObject()) return nullptr;
    IObject* obj = var->value.object();
    return AsFunc(obj) ? obj : nullptr;
}

HRESULT FindConnectionPoint(IUnknown* source, const IID& iid, IConnectionPoint** out) {
    *out = nullptr;
    if (!source) return E_NOINTERFACE;
    com::ComRef<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, container.OutVoid());
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
    return container->FindConnectionPoint(iid, out);
}
}  // namespace

ComEvent::ComEvent(ComObject* source, ITypeInfo* eventInfo, const IID& eventIid)
    : source_(source), typeInfo_(eventInfo), iid_(eventIid) {}

ComEvent::~ComEvent() {
    if (handler_) handler_->Release();
    if (typeInfo_) typeInfo_->Release();
}

HRESULT STDMETHODCALLTYPE ComEvent::QueryInterface(REFIID riid, void** ppv) {
    if (ppv && std::memcmp(&riid, &iid_, sizeof(IID)) == 0) {
        AddRef();
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return ObjectBase::QueryInterface(riid, ppv);
}

HRESULT STDMETHODCALLTYPE ComEvent::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = typeInfo_ ? 1 : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ComEvent::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0 || !typeInfo_) return DISP_E_BADINDEX;
    typeInfo_->AddRef();
    *info = typeInfo_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ComEvent::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!typeInfo_) return E_NOTIMPL;
    return typeInfo_->GetIDsOfNames(names, count, ids);
}

HRESULT ComEvent::Connect() {
    if (cookie_) return S_OK;
    com::ComRef<IConnectionPoint> point;
    HRESULT hr = FindConnectionPoint(source_ ? source_->unknown() : nullptr, iid_, point.Out());
    if (FAILED(hr)) return hr;
    return point->Advise(static_cast<IDispatch*>(this), &cookie_);
}

void ComEvent::Disconnect() {
    if (!cookie_) return;
    com::ComRef<IConnectionPoint> point;
    if (SUCCEEDED(FindConnectionPoint(source_ ? source_->unknown() : nullptr, iid_, point.Out())))
        point->Unadvise(cookie_);
    cookie_ = 0;
}

void ComEvent::SourceGone() {
    SetHandler(nullptr);
    prefix_.clear();
    source_ = nullptr;
}

void ComEvent::SetHandler(IObject* handler) {
    if (handler) handler->AddRef();
    if (handler_) handler_->Release();
    handler_ = handler;
}

HRESULT STDMETHODCALLTYPE ComEvent::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                           EXCEPINFO* excep, UINT* argErr) {
    if (!source_ || !typeInfo_) return DISP_E_MEMBERNOTFOUND;
    com::BstrHolder name;
    UINT got = 0;
    if (FAILED(typeInfo_->GetNames(id, name.Out(), 1, &got)) || got == 0) return DISP_E_MEMBERNOTFOUND;
    // The handler may disconnect or drop the source: both stay alive until it returns.
    AddRef();
    ComObject* source = source_;
    source->AddRef();
    // The handler runs as a pseudo-thread of its own. The server waits for the answer, so
    // an event cannot be postponed: it runs even when the current thread is not
    // interruptible.
    bool ownThread = app::ThreadStackExists() && app::StartThread(0);
    HRESULT hr = Deliver(name.View(), params, result, excep, argErr);
    if (ownThread) app::EndThread();
    source->Release();
    Release();
    return hr;
}

HRESULT ComEvent::Deliver(StringView eventName, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                          UINT* argErr) {
    UINT total = params ? params->cArgs : 0;
    UINT n = total < kMaxEventArgs ? total : kMaxEventArgs;
    // Slot 0 (the last parameter) is the source; the event's own arguments follow as lent.
    std::vector<VARIANT> args(n + 1);
    VariantInit(&args[0]);
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = static_cast<IDispatch*>(static_cast<IObject*>(source_));
    for (UINT k = 0; k < n; ++k) args[k + 1] = params->rgvarg[total - n + k];
    DISPPARAMS forward{args.data(), nullptr, n + 1, 0};

    if (IObject* handler = handler_) {
        handler->AddRef();
        std::wstring wide = com::WideCopy(eventName);
        LPOLESTR names[1] = {wide.data()};
        DISPID member = DISPID_UNKNOWN;
        HRESULT hr = DispatchGetIDsOfNames(handler, IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
        if (SUCCEEDED(hr))
            hr = DispatchInvokeForObject(handler, member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &forward,
                                         result, excep, argErr);
        handler->Release();
        return hr;
    }
    IObject* fn = GlobalEventFunction(prefix_ + String(eventName));
    if (!fn) return DISP_E_MEMBERNOTFOUND;
    fn->AddRef();
    HRESULT hr = DispatchInvokeForObject(fn, DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &forward,
                                         result, excep, argErr);
    fn->Release();
    return hr;
}

}  // namespace tdw
