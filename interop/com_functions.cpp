// ComObjGet, ComObjActive, ComObjFromPtr, ComObjQuery and the wrapper inspections
// ComObjValue, ComObjType and ComObjFlags.
#include "interop/com_functions.h"
#include <servprov.h>
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "interop/com_error.h"
#include "interop/com_object.h"
#include "interop/com_text.h"
#include "interop/com_typeinfo.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

void Done(ResultToken& result, ExecResult r) {
    if (r != ExecResult::Ok) result.result = r;
}

// A class id from "{...}" text or a ProgID.
HRESULT ClassIdOf(StringView text, CLSID& out) {
    std::wstring w = com::WideCopy(text);
    if (!text.empty() && text[0] == u'{') return CLSIDFromString(w.c_str(), &out);
    return CLSIDFromProgID(w.c_str(), &out);
}

HRESULT GuidOf(StringView text, GUID& out) {
    std::wstring w = com::WideCopy(text);
    return CLSIDFromString(w.c_str(), &out);
}

bool SameGuid(const GUID& a, const GUID& b) { return IsEqualGUID(a, b) != 0; }

// A wrapper for a fresh interface: labelled VT_DISPATCH only when it is one.
ComObject* WrapInterface(IUnknown* unk, const IID& iid) {
    if (SameGuid(iid, IID_IDispatch)) return ComObject::ForDispatch(static_cast<IDispatch*>(unk));
    return new ComObject(VT_UNKNOWN, int64_t(uintptr_t(unk)));
}

}  // namespace

void Construct_ComObject(ResultToken& result, Value** params, int count, int) {
    String id = ValueText(Resolve(*params[1]));
    CLSID clsid;
    HRESULT hr = ClassIdOf(id, clsid);
    if (FAILED(hr)) return Done(result, com::ComError(hr, result, id));
    IID iid = IID_IDispatch;
    if (count > 2) {
        Value iidValue = Resolve(*params[2]);
        if (!iidValue.IsOmitted()) {
            hr = GuidOf(ValueText(iidValue), iid);
            if (FAILED(hr)) return Done(result, com::ComError(hr, result, ValueText(iidValue)));
        }
    }
    IUnknown* unk = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, iid, reinterpret_cast<void**>(&unk));
    if (FAILED(hr) || !unk) return Done(result, com::ComError(FAILED(hr) ? hr : E_NOINTERFACE, result, id));
    result.AdoptObject(WrapInterface(unk, iid));
}

void BuiltIn_ComObjGet(ResultToken& result, Value** params, int, int) {
    String name = ValueText(Resolve(*params[0]));
    std::wstring w = com::WideCopy(name);
    IDispatch* disp = nullptr;
    HRESULT hr = CoGetObject(w.c_str(), nullptr, IID_IDispatch, reinterpret_cast<void**>(&disp));
    if (FAILED(hr) || !disp) return Done(result, com::ComError(FAILED(hr) ? hr : E_NOINTERFACE, result, name));
    result.AdoptObject(ComObject::ForDispatch(disp));
}

void BuiltIn_ComObjActive(ResultToken& result, Value** params, int, int) {
    String id = ValueText(Resolve(*params[0]));
    CLSID clsid;
    HRESULT hr = ClassIdOf(id, clsid);
    if (FAILED(hr)) return Done(result, com::ComError(hr, result, id));
    com::ComRef<IUnknown> unk;
    hr = GetActiveObject(clsid, nullptr, unk.Out());
    if (FAILED(hr) || !unk) return Done(result, com::ComError(FAILED(hr) ? hr : E_NOINTERFACE, result, id));
    IDispatch* disp = nullptr;
    hr = unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp));
    if (FAILED(hr) || !disp) return Done(result, com::ComError(FAILED(hr) ? hr : E_NOINTERFACE, result, id));
    result.AdoptObject(ComObject::ForDispatch(disp));
}

void BuiltIn_ComObjFromPtr(ResultToken& result, Value** params, int, int) {
    Value arg = Resolve(*params[0]);
    Value number;
    if (!ValueToNumber(arg, number)) return Done(result, ThrowParamRequires(1, u"Number", arg));
    auto* unk = reinterpret_cast<IUnknown*>(uintptr_t(ValueToInteger(number)));
    if (!unk) return Done(result, ThrowParamError(1, arg));
    // The wrapper takes over the caller's reference.
    IDispatch* disp = nullptr;
    if (SUCCEEDED(unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) && disp) {
        unk->Release();
        result.AdoptObject(ComObject::ForDispatch(disp));
    } else {
        result.AdoptObject(new ComObject(VT_UNKNOWN, int64_t(uintptr_t(unk))));
    }
}

void BuiltIn_ComObjQuery(ResultToken& result, Value** params, int count, int) {
    Value target = Resolve(*params[0]);
    int64_t ptr = 0;
    if (ComObject* w = AsComObject(target); w && w->IsInterface()) {
        ptr = w->bits();
    } else if (target.IsObject()) {
        ResultToken got;
        ExecResult r = InvokeValue(got, target, kInvokeGet, u"Ptr", nullptr, 0);
        if (r == ExecResult::Ok) ptr = ValueToInteger(Resolve(got.value));
        else if (r != NotHandled) return Done(result, r);
    } else {
        ptr = ValueToInteger(target);
    }
    if (uint64_t(ptr) <= 0xFFFF) return Done(result, ThrowParamError(1, target));
    auto* unk = reinterpret_cast<IUnknown*>(uintptr_t(ptr));

    String iidText = ValueText(Resolve(*params[count - 1]));
    IID iid;
    HRESULT hr = GuidOf(iidText, iid);
    if (FAILED(hr)) return Done(result, com::ComError(hr, result, iidText));
    void* out = nullptr;
    if (count < 3) {
        hr = unk->QueryInterface(iid, &out);
    } else {
        String sidText = ValueText(Resolve(*params[1]));
        GUID sid;
        hr = GuidOf(sidText, sid);
        if (FAILED(hr)) return Done(result, com::ComError(hr, result, sidText));
        com::ComRef<IServiceProvider> provider;
        hr = unk->QueryInterface(IID_IServiceProvider, provider.OutVoid());
        if (SUCCEEDED(hr) && provider) hr = provider->QueryService(sid, iid, &out);
    }
    CurrentThread().lastError = uint32_t(hr);
    if (!out) return Done(result, com::ComError(FAILED(hr) ? hr : E_NOINTERFACE, result));
    result.AdoptObject(new ComObject(VT_UNKNOWN, int64_t(uintptr_t(out))));
}

void BuiltIn_ComObjValue(ResultToken& result, Value** params, int, int) {
    ComObject* w = AsComObject(*params[0]);
    if (!w) return Done(result, com::ComError(HRESULT(-1), result));
    result.SetInt(w->bits());
}

void BuiltIn_ComObjType(ResultToken& result, Value** params, int count, int) {
    ComObject* w = AsComObject(*params[0]);
    if (!w) return result.SetEmpty();
    if (count < 2 || Resolve(*params[1]).IsOmitted()) return result.SetInt(w->vt());
    String what = ValueText(Resolve(*params[1]));
    result.SetEmpty();
    if (!what.empty() && (what[0] == u'c' || what[0] == u'C')) {
        if (!w->IsInterface() || !w->bits()) return;
        com::ComRef<ITypeInfo> coclass(com::FindCoClass(w->unknown()));
        if (!coclass) return;
        if (NamesEqual(what, u"CLSID")) {
            GUID g;
            if (com::TypeGuid(coclass.get(), g)) result.SetText(com::GuidText(g));
        } else {
            result.SetText(com::TypeName(coclass.get()));
        }
        return;
    }
    if (!w->IsLiveDispatch()) return;
    com::ComRef<ITypeInfo> info;
    if (FAILED(w->dispatch()->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out())) || !info) return;
    if (NamesEqual(what, u"IID")) {
        GUID g;
        if (com::TypeGuid(info.get(), g)) result.SetText(com::GuidText(g));
    } else {
        result.SetText(com::TypeName(info.get()));
    }
}

void BuiltIn_ComObjFlags(ResultToken& result, Value** params, int count, int) {
    ComObject* w = AsComObject(*params[0]);
    if (!w) return Done(result, com::ComError(HRESULT(-1), result));
    uint16_t flags = w->flags();
    Value f = count > 1 ? Resolve(*params[1]) : Value::Omitted();
    Value mask = count > 2 ? Resolve(*params[2]) : Value::Omitted();
    if (!f.IsOmitted()) {
        int64_t bits = ValueToInteger(f);
        if (!mask.IsOmitted()) {
            int64_t m = ValueToInteger(mask);
            flags = uint16_t((bits & m) | (flags & ~m));
        } else if (bits > 0) {
            flags = uint16_t(flags | bits);
        } else if (bits < 0) {
            flags = uint16_t(flags & ~(-bits));
        }
        w->SetFlags(flags);
    }
    result.SetInt(flags);
}

}  // namespace tdw
