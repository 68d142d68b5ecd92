#include "interop/com_variant.h"
#include <cstring>
#include "interop/com_enum.h"
#include "interop/com_object.h"
#include "interop/com_text.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/object_base.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw::com {

namespace {

// {65074F7F-63C0-304E-AF0A-D51741CB4A8D}: System.Object as seen through COM interop.
const IID kIID_DotNetObject = {0x65074F7F, 0x63C0, 0x304E, {0xAF, 0x0A, 0xD5, 0x17, 0x41, 0xCB, 0x4A, 0x8D}};

Value TextValue(BSTR b) { return Value(BstrView(b)); }

// A script object behind an interface, if it is one (one reference for the caller).
IObject* ScriptObjectOf(IUnknown* unk) {
    IObject* obj = nullptr;
    if (SUCCEEDED(unk->QueryInterface(kIID_IObject, reinterpret_cast<void**>(&obj)))) return obj;
    return nullptr;
}

// Gives `unk` to the caller as a counted reference: taken over, or added when borrowing.
template <class T>
T* Keep(T* p, bool borrow) {
    if (borrow) p->AddRef();
    return p;
}

// A wrapper that holds the VARIANT as it is (arrays, references, odd types).
Value WrapVariant(VARIANT& v, bool borrow) {
    uint16_t flags = 0;
    if ((v.vt & VT_ARRAY) && !(v.vt & VT_BYREF) && !borrow) flags = kComOwnsValue;
    int64_t bits = 0;
    std::memcpy(&bits, &v.llVal, sizeof bits);
    auto* w = new ComObject(v.vt, bits, flags);
    if (!borrow) {
        // The wrapper now holds whatever the VARIANT owned.
        if (v.vt == VT_BSTR) w->ownsBstr = true;
        v.vt = VT_EMPTY;
    } else if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal) {
        v.punkVal->AddRef();
    }
    return Value::AdoptObject(w);
}

Value FromDispatch(IDispatch* disp, bool borrow) {
    if (!disp) return Value();
    if (IObject* obj = ScriptObjectOf(disp)) {
        if (!borrow) disp->Release();
        return Value::AdoptObject(obj);
    }
    return Value::AdoptObject(ComObject::ForDispatch(Keep(disp, borrow)));
}

Value FromUnknown(IUnknown* unk, bool borrow) {
    if (!unk) return Value();
    Value out;
    IEnumVARIANT* en = nullptr;
    IDispatch* disp = nullptr;
    if (SUCCEEDED(unk->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&en))) && en) {
        out = Value::AdoptObject(NewComEnum(en));
    } else if (SUCCEEDED(unk->QueryInterface(kIID_DotNetObject, reinterpret_cast<void**>(&disp))) && disp) {
        out = Value::AdoptObject(ComObject::ForDispatch(disp));
    } else if (IObject* obj = ScriptObjectOf(unk)) {
        out = Value::AdoptObject(obj);
    } else if (SUCCEEDED(unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) && disp) {
        out = Value::AdoptObject(ComObject::ForDispatch(disp));
    } else {
        // Not an automation object: never labelled as one.
        out = Value::AdoptObject(new ComObject(VT_UNKNOWN, int64_t(uintptr_t(Keep(unk, borrow)))));
        return out;
    }
    if (!borrow) unk->Release();
    return out;
}

}  // namespace

bool IsVarRef(IObject* obj) {
    Object* proto = ProtoOf(BuiltInClass::VarRef);
    return obj && proto && obj->GetBase() == reinterpret_cast<IObject*>(proto);
}

size_t VarTypeSize(VARTYPE vt) {
    if (vt & (VT_ARRAY | VT_BYREF)) return sizeof(void*);
    switch (vt) {
        case VT_I1: case VT_UI1: return 1;
        case VT_I2: case VT_UI2: case VT_BOOL: return 2;
        case VT_I4: case VT_UI4: case VT_R4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_HRESULT: return 4;
        case VT_R8: case VT_CY: case VT_DATE: case VT_I8: case VT_UI8: return 8;
        case VT_VARIANT: case VT_DECIMAL: return 16;
        case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: case VT_PTR: case VT_SAFEARRAY:
        case VT_LPSTR: case VT_LPWSTR: case VT_INT_PTR: case VT_UINT_PTR: return sizeof(void*);
        default: return 0;
    }
}

HRESULT TokenToVariant(const Value& tokenIn, VARIANT& out, ArgMark* mark) {
    VariantInit(&out);
    if (mark) *mark = ArgMark::None;
    Value scratch;
    const Value& token = ResolveRef(tokenIn, scratch);
    switch (token.kind()) {
        case TokenKind::String: {
            out.bstrVal = MakeBstr(token.text());
            if (!out.bstrVal && !token.text().empty()) return E_OUTOFMEMORY;
            out.vt = VT_BSTR;
            if (mark) *mark = ArgMark::FreeBstr;
            return S_OK;
        }
        case TokenKind::Integer: {
            int64_t i = token.integer();
            if (i >= INT32_MIN && i <= INT32_MAX) {
                out.vt = VT_I4;
                out.lVal = LONG(i);
            } else {
                out.vt = VT_R8;  // the widest type every automation server accepts
                out.dblVal = double(i);
            }
            return S_OK;
        }
        case TokenKind::Float:
            out.vt = VT_R8;
            out.dblVal = token.flt();
            return S_OK;
        case TokenKind::Object: break;
        default:
            out.vt = VT_ERROR;
            out.scode = DISP_E_PARAMNOTFOUND;
            return S_OK;
    }
    IObject* obj = token.object();
    if (ComObject* w = AsComObject(obj)) {
        w->ToVariant(out);
        if (mark) return S_OK;  // lent for the call
        if (w->IsInterface()) {
            if (out.punkVal) out.punkVal->AddRef();
        } else if (w->IsArray() && (w->flags() & kComOwnsValue) && out.parray) {
            SAFEARRAY* copy = nullptr;
            HRESULT hr = SafeArrayCopy(out.parray, &copy);
            if (FAILED(hr)) { out.vt = VT_EMPTY; return hr; }
            out.parray = copy;
        } else if (w->vt() == VT_BSTR && out.bstrVal) {
            out.bstrVal = SysAllocStringLen(out.bstrVal, SysStringLen(out.bstrVal));
            if (!out.bstrVal) { out.vt = VT_EMPTY; return E_OUTOFMEMORY; }
        }
        return S_OK;
    }
    if (mark && IsVarRef(obj)) {
        auto* inner = static_cast<VARIANT*>(CoTaskMemAlloc(sizeof(VARIANT)));
        if (!inner) return E_OUTOFMEMORY;
        Value current = RuntimeHooks().readReference ? RuntimeHooks().readReference(obj) : Value::Omitted();
        if (current.IsOmitted()) {
            VariantInit(inner);  // an unset variable is passed as empty
        } else {
            HRESULT hr = TokenToVariant(current, *inner, nullptr);
            if (FAILED(hr)) { CoTaskMemFree(inner); return hr; }
        }
        out.vt = VT_BYREF | VT_VARIANT;
        out.pvarVal = inner;
        *mark = ArgMark::CopyBack;
        return S_OK;
    }
    out.vt = VT_DISPATCH;
    out.pdispVal = static_cast<IDispatch*>(obj);
    if (!mark) obj->AddRef();
    return S_OK;
}

void FinishBorrowedArg(VARIANT& v, ArgMark mark, const Value& original) {
    switch (mark) {
        case ArgMark::None: break;
        case ArgMark::FreeBstr:
            if (v.vt == VT_BSTR) SysFreeString(v.bstrVal);
            break;
        case ArgMark::CopyBack: {
            VARIANT* inner = v.pvarVal;
            Value target = original;
            (void)AssignVariant(&target, *inner, false);
            VariantClear(inner);
            CoTaskMemFree(inner);
            break;
        }
    }
    v.vt = VT_EMPTY;
}

Value VariantToValue(VARIANT& v, bool borrow) {
    switch (v.vt) {
        case VT_EMPTY: case VT_NULL: return Value();
        case VT_I4: return Value(int64_t(v.lVal));
        case VT_I2: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: {
            VARIANT wide;
            VariantInit(&wide);
            if (SUCCEEDED(VariantChangeType(&wide, &v, 0, VT_I8))) return Value(int64_t(wide.llVal));
            return WrapVariant(v, borrow);
        }
        case VT_R4: return Value(double(v.fltVal));
        case VT_R8: return Value(v.dblVal);
        case VT_BOOL: return Value(int64_t(v.boolVal ? 1 : 0));
        case VT_BSTR: {
            Value text = TextValue(v.bstrVal);
            if (!borrow) VariantClear(&v);
            return text;
        }
        case VT_DISPATCH: {
            IDispatch* d = v.pdispVal;
            if (!borrow) v.vt = VT_EMPTY;
            return FromDispatch(d, borrow);
        }
        case VT_UNKNOWN: {
            IUnknown* u = v.punkVal;
            if (!borrow) v.vt = VT_EMPTY;
            return FromUnknown(u, borrow);
        }
        default: break;
    }
    if (v.vt < VT_ARRAY) {
        VARIANT text;
        VariantInit(&text);
        if (SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR))) {
            Value out = TextValue(text.bstrVal);
            VariantClear(&text);
            if (!borrow) VariantClear(&v);
            return out;
        }
    }
    return WrapVariant(v, borrow);
}

HRESULT TokenToVarType(const Value& tokenIn, VARTYPE vt, void* storage, bool raw) {
    Value scratch;
    const Value& token = ResolveRef(tokenIn, scratch);
    if (vt == VT_VARIANT) {
        VARIANT fresh;
        HRESULT hr = TokenToVariant(token, fresh, nullptr);
        if (FAILED(hr)) return hr;
        auto* dst = static_cast<VARIANT*>(storage);
        VariantClear(dst);
        *dst = fresh;
        return S_OK;
    }
    size_t size = VarTypeSize(vt);
    if (!raw && (vt > VT_UINT_PTR || size == 0)) return DISP_E_BADVARTYPE;
    if (size == 0 || (size > sizeof(int64_t) && vt != VT_DECIMAL)) size = sizeof(int64_t);

    VARIANT tmp;
    VariantInit(&tmp);
    if (vt == VT_BOOL) {
        tmp.boolVal = ValueTruth(token) ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (token.IsInteger()) {
        int64_t i = token.integer();
        bool convert = vt == VT_R4 || vt == VT_R8 || vt == VT_DATE ||
                       (!raw && vt != VT_CY && vt != VT_I8);
        if (vt == VT_CY) {
            tmp.cyVal.int64 = i * 10000;
        } else if (convert) {
            tmp.vt = VT_I8;
            tmp.llVal = i;
            HRESULT hr = VariantChangeType(&tmp, &tmp, 0, vt);
            if (FAILED(hr)) return hr;
        } else {
            tmp.llVal = i;  // the integer's own bits (pointers included)
        }
    } else {
        HRESULT hr = TokenToVariant(token, tmp, nullptr);
        if (FAILED(hr)) return hr;
        if (tmp.vt != vt) {
            hr = VariantChangeType(&tmp, &tmp, 0, vt);
            if (FAILED(hr)) {
                VariantClear(&tmp);
                return hr;
            }
        }
    }
    // The storage's previous BSTR or interface belongs to it: let it go first.
    if (vt == VT_BSTR) SysFreeString(*static_cast<BSTR*>(storage));
    else if (vt == VT_DISPATCH || vt == VT_UNKNOWN)
        if (auto* old = *static_cast<IUnknown**>(storage)) old->Release();
    if (vt == VT_DECIMAL) {
        DECIMAL d = tmp.decVal;
        d.wReserved = 0;
        std::memcpy(storage, &d, sizeof d);
    } else {
        std::memcpy(storage, &tmp.llVal, size);
    }
    return S_OK;
}

ExecResult AssignVariant(Value* target, VARIANT& v, bool borrow) {
    return AssignToReference(target, VariantToValue(v, borrow));
}

}  // namespace tdw::com
