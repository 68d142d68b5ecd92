// The event sink ComObjConnect attaches to a wrapper: a COM object implementing the
// source's event dispinterface, which forwards each event to a script handler object or
// to global functions named by a prefix.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "objects/object_base.h"

namespace tdw {

class ComObject;

class ComEvent : public ObjectBase {
public:
    // Takes over the reference to `eventInfo`.
    ComEvent(ComObject* source, ITypeInfo* eventInfo, const IID& eventIid);
    ~ComEvent() override;

    // COM identity: also answers the event interface, as connection points require.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    // An event fired by the server.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excep, UINT* argErr) override;

    ExecResult Invoke(ResultToken&, int, const char16_t*, Value&, Value**, int) override { return NotHandled; }
    StringView Type() override { return u"ComEvent"; }

    bool IsConnected() const { return cookie_ != 0; }
    HRESULT Connect();
    void Disconnect();
    // The wrapper is being destroyed: events from now on are not delivered.
    void SourceGone();
    // Replaces the handler object (a reference is taken; null clears it).
    void SetHandler(IObject* handler);
    void SetPrefix(StringView prefix) { prefix_ = prefix; }

    static constexpr size_t kMaxPrefix = 63;

private:
    HRESULT Deliver(StringView eventName, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr);

    DWORD cookie_ = 0;
    ComObject* source_;  // not owned: the source owns this sink
    ITypeInfo* typeInfo_;
    IID iid_;
    IObject* handler_ = nullptr;
    String prefix_;
};

}  // namespace tdw
