#include "interop/com_typeinfo.h"
#include <ocidl.h>
#include <cstring>
#include "interop/com_text.h"

namespace tdw::com {

namespace {

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// The type an implemented-interface slot refers to (one reference), or null.
ITypeInfo* ImplementedType(ITypeInfo* coclass, UINT index) {
    HREFTYPE ref = 0;
    ITypeInfo* out = nullptr;
    if (FAILED(coclass->GetRefTypeOfImplType(index, &ref))) return nullptr;
    if (FAILED(coclass->GetRefTypeInfo(ref, &out))) return nullptr;
    return out;
}

// Whether the coclass's default (non-source) interface has the IID.
bool DefaultInterfaceIs(ITypeInfo* coclass, const IID& iid) {
    TYPEATTR* attr = nullptr;
    if (FAILED(coclass->GetTypeAttr(&attr))) return false;
    WORD n = attr->cImplTypes;
    coclass->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < n; ++i) {
        INT flags = 0;
        if (FAILED(coclass->GetImplTypeFlags(i, &flags))) continue;
        if (!(flags & IMPLTYPEFLAG_FDEFAULT) || (flags & IMPLTYPEFLAG_FSOURCE)) continue;
        ComRef<ITypeInfo> type(ImplementedType(coclass, i));
        GUID g;
        if (type && TypeGuid(type.get(), g) && SameGuid(g, iid)) return true;
    }
    return false;
}

ITypeInfo* SearchLibraryForCoClass(IDispatch* disp) {
    ComRef<ITypeInfo> info;
    if (FAILED(disp->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out())) || !info) return nullptr;
    GUID iid;
    if (!TypeGuid(info.get(), iid)) return nullptr;
    ComRef<ITypeLib> lib;
    UINT index = 0;
    if (FAILED(info->GetContainingTypeLib(lib.Out(), &index)) || !lib) return nullptr;
    UINT count = lib->GetTypeInfoCount();
    for (UINT i = 0; i < count; ++i) {
        TYPEKIND kind;
        if (FAILED(lib->GetTypeInfoType(i, &kind)) || kind != TKIND_COCLASS) continue;
        ComRef<ITypeInfo> coclass;
        if (FAILED(lib->GetTypeInfo(i, coclass.Out())) || !coclass) continue;
        if (DefaultInterfaceIs(coclass.get(), iid)) return coclass.Detach();
    }
    return nullptr;
}

}  // namespace

bool TypeGuid(ITypeInfo* info, GUID& out) {
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr)) || !attr) return false;
    out = attr->guid;
    info->ReleaseTypeAttr(attr);
    return true;
}

String TypeName(ITypeInfo* info) {
    BstrHolder name;
    if (FAILED(info->GetDocumentation(MEMBERID_NIL, name.Out(), nullptr, nullptr, nullptr))) return String();
    return String(name.View());
}

ITypeInfo* FindCoClass(IUnknown* obj) {
    if (!obj) return nullptr;
    ComRef<IProvideClassInfo> provider;
    if (SUCCEEDED(obj->QueryInterface(IID_IProvideClassInfo, provider.OutVoid())) && provider) {
        ITypeInfo* info = nullptr;
        if (SUCCEEDED(provider->GetClassInfo(&info)) && info) return info;
    }
    ComRef<IDispatch> disp;
    if (FAILED(obj->QueryInterface(IID_IDispatch, disp.OutVoid())) || !disp) return nullptr;
    return SearchLibraryForCoClass(disp.get());
}

ITypeInfo* DefaultEventInterface(ITypeInfo* coclass, IID& iid) {
    TYPEATTR* attr = nullptr;
    if (FAILED(coclass->GetTypeAttr(&attr))) return nullptr;
    WORD n = attr->cImplTypes;
    coclass->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < n; ++i) {
        INT flags = 0;
        if (FAILED(coclass->GetImplTypeFlags(i, &flags))) continue;
        if ((flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) != (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE))
            continue;
        ComRef<ITypeInfo> type(ImplementedType(coclass, i));
        if (!type) continue;
        TYPEATTR* ta = nullptr;
        if (FAILED(type->GetTypeAttr(&ta))) continue;
        TYPEKIND kind = ta->typekind;
        iid = ta->guid;
        type->ReleaseTypeAttr(ta);
        if (kind == TKIND_DISPATCH) return type.Detach();
    }
    return nullptr;
}

String GuidText(const GUID& g) {
    wchar_t buf[40];
    int n = StringFromGUID2(g, buf, 40);
    return n > 0 ? String(Narrow(buf), size_t(n - 1)) : String();
}

}  // namespace tdw::com
