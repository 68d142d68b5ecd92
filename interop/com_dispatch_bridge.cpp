#include <windows.h>
#include <unordered_map>
#include <vector>
#include "exec/error_report.h"
#include "exec/thread_state.h"
#include "interop/com_text.h"
#include "interop/com_variant.h"
#include "interop/dispatch_bridge.h"
#include "objects/enumerator.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

constexpr UINT kMaxBridgeArgs = 254;
// The named argument scripting engines pass as "this" (declared beside IDispatchEx).
constexpr DISPID kDispIdThis = -613;

// The process-wide dispatch-name list: ids are 1-based positions; 0 is the object itself.
struct NameTable {
    std::vector<String> names;
    std::unordered_map<String, DISPID> index;  // keyed by the ASCII-folded name

    static String Fold(StringView s) {
        String f(s);
        for (char16_t& c : f) c = FoldAscii(c);
        return f;
    }
    DISPID IdOf(StringView name) {
        String key = Fold(name);
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        names.emplace_back(name);
        DISPID id = DISPID(names.size());
        index.emplace(std::move(key), id);
        return id;
    }
};

NameTable& Names() {
    static NameTable table;
    return table;
}

// One incoming argument as a script value; a by-reference one becomes a VarRef.
struct BridgeArg {
    Value value;
    VARIANT* byref = nullptr;  // the caller's VARIANT when it was VT_BYREF
};

Value IncomingValue(VARIANT& v) {
    // A caller leaves out an argument by passing this error code: the script sees it omitted.
    if (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) return Value::Omitted();
    return com::VariantToValue(v, true);
}

// `byRefWanted` is false when the receiving parameter is known to take a plain value:
// callers such as VBScript pass every variable by reference, and a function that takes
// a value must then see the value, not a reference object.
void MakeArg(VARIANT& v, BridgeArg& arg, bool byRefWanted) {
    if (!(v.vt & VT_BYREF)) {
        arg.value = IncomingValue(v);
        return;
    }
    VARIANT copy;
    VariantInit(&copy);
    Value current;
    if (SUCCEEDED(VariantCopyInd(&copy, &v))) current = IncomingValue(copy);
    VariantClear(&copy);
    IObject* ref = byRefWanted && RuntimeHooks().newVarRef ? RuntimeHooks().newVarRef() : nullptr;
    if (!ref) {
        arg.value = current;  // no variable to hand out: the value alone
        return;
    }
    arg.value = Value::AdoptObject(ref);
    (void)AssignToReference(&arg.value, current);
    arg.byref = &v;
}

void WriteBack(BridgeArg& arg) {
    if (!arg.byref || !RuntimeHooks().readReference) return;
    Value now = RuntimeHooks().readReference(arg.value.object());
    if (now.IsOmitted()) return;
    VARTYPE vt = VARTYPE(arg.byref->vt & ~VT_BYREF);
    (void)com::TokenToVarType(now, vt, arg.byref->byref, false);
}

BSTR TextOfMember(Value& obj, const char16_t* name) {
    ResultToken r;
    if (InvokeValue(r, obj, kInvokeGet, name, nullptr, 0) != ExecResult::Ok) return nullptr;
    return com::MakeBstr(ValueText(r.value));
}

// The pending exception as an EXCEPINFO (the thrown value must be an object).
void FillExcepInfo(Value& thrown, EXCEPINFO& ei) {
    ei = EXCEPINFO{};
    ei.bstrDescription = TextOfMember(thrown, u"Message");
    ei.bstrSource = TextOfMember(thrown, u"What");
    ei.bstrHelpFile = TextOfMember(thrown, u"File");
    ResultToken line;
    if (InvokeValue(line, thrown, kInvokeGet, u"Line", nullptr, 0) == ExecResult::Ok)
        ei.dwHelpContext = DWORD(ValueToInteger(line.value));
    ei.scode = DISP_E_EXCEPTION;
}

// Whether a call that also allows a property read should read: an Object whose member
// is no method would otherwise have its plain value called.
bool PreferGet(IObject* self, const char16_t* name, WORD flags, int count) {
    if (!name || count != 0 || !(flags & DISPATCH_PROPERTYGET)) return false;
    Object* obj = AsObject(self);
    return obj && !obj->FindMethod(name) && obj->HasPropOnChain(name);
}

// The function a call will run, when it can be known beforehand (no reference added),
// and how many leading parameters it takes before the caller's arguments.
Func* CalleeOf(IObject* self, const char16_t* name, int& offset) {
    offset = 0;
    if (!name) return AsFunc(self);
    Object* obj = AsObject(self);
    IObject* method = obj ? obj->FindMethod(name) : nullptr;
    offset = 1;  // "this"
    return method ? AsFunc(method) : nullptr;
}

}  // namespace

const char16_t* DispatchNameOf(DISPID id) {
    NameTable& t = Names();
    if (id < 1 || size_t(id) > t.names.size()) return nullptr;
    return t.names[size_t(id) - 1].c_str();
}

HRESULT DispatchGetTypeInfoCount(IObject*, UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DispatchGetTypeInfo(IObject*, UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchGetIDsOfNames(IObject*, REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    try {
        ids[0] = Names().IdOf(com::WideView(names[0]));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT DispatchInvokeForObject(IObject* self, DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* dp, VARIANT* result,
                                EXCEPINFO* excep, UINT*) {
    const char16_t* name = nullptr;
    String nameCopy;  // the list may grow while the member runs
    if (id != DISPID_VALUE) {
        const char16_t* known = DispatchNameOf(id);
        if (!known) return DISP_E_MEMBERNOTFOUND;
        nameCopy = known;
        name = nameCopy.c_str();
    }
    bool isSet = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    int kind = isSet ? kInvokeSet : (flags & DISPATCH_METHOD) ? kInvokeCall : kInvokeGet;

    // Named arguments come first in rgvarg. The only ones understood are an assignment's
    // value and the "this" some engines add to every call (the object is "this" anyway).
    UINT total = dp ? dp->cArgs : 0;
    UINT named = dp ? dp->cNamedArgs : 0;
    if (named > total || (named && !dp->rgdispidNamedArgs)) return E_INVALIDARG;
    VARIANT* assigned = nullptr;
    for (UINT k = 0; k < named; ++k) {
        DISPID which = dp->rgdispidNamedArgs[k];
        if (which == DISPID_PROPERTYPUT && isSet && !assigned) assigned = &dp->rgvarg[k];
        else if (which != kDispIdThis) return DISP_E_NONAMEDARGS;
    }
    if (isSet && !assigned) return DISP_E_PARAMNOTFOUND;

    // Positional arguments arrive last first; the script sees them first to last, and an
    // assignment's value after them.
    UINT positional = total - named;
    if (positional > kMaxBridgeArgs - (assigned ? 1 : 0)) positional = kMaxBridgeArgs - (assigned ? 1 : 0);
    UINT n = positional + (assigned ? 1 : 0);
    if (kind == kInvokeCall && PreferGet(self, name, flags, int(n))) kind = kInvokeGet;
    int offset = 0;
    Func* callee = kind == kInvokeCall ? CalleeOf(self, name, offset) : nullptr;
    std::vector<BridgeArg> args(n);
    std::vector<Value*> ptrs(n);
    for (UINT i = 0; i < n; ++i) {
        VARIANT& v = i < positional ? dp->rgvarg[total - 1 - i] : *assigned;
        bool byRefWanted = i < positional && (!callee || callee->ArgIsByRef(int(i) + offset));
        MakeArg(v, args[i], byRefWanted);
        ptrs[i] = &args[i].value;
    }

    self->AddRef();
    Value thisValue = Value::AdoptObject(self);
    ThreadRecord& thread = CurrentThread();
    uint32_t savedFlags = thread.exceptionFlags;
    thread.exceptionFlags |= kInTry;  // errors become exceptions we can hand back
    ResultToken r;
    ExecResult outcome = self->Invoke(r, kind, name, thisValue, ptrs.data(), int(n));
    if (outcome == NotHandled && kind == kInvokeCall && (flags & DISPATCH_PROPERTYGET)) {
        r = ResultToken();
        outcome = self->Invoke(r, kInvokeGet, name, thisValue, ptrs.data(), int(n));
    }
    thread.exceptionFlags = savedFlags;

    HRESULT hr = S_OK;
    if (outcome == NotHandled) {
        hr = DISP_E_MEMBERNOTFOUND;
    } else if (IsAbort(outcome)) {
        hr = E_FAIL;
        if (thread.hasException) {
            if (excep && thread.exception.IsObject()) {
                Value thrown = thread.exception;
                FillExcepInfo(thrown, *excep);
                hr = DISP_E_EXCEPTION;
            } else {
                (void)ReportUnhandled(ExecResult::Fail);
            }
            thread.hasException = false;
            thread.exception = Value();
        }
    } else if (result) {
        VariantInit(result);
        hr = com::TokenToVariant(r.value, *result, nullptr);
    }
    for (BridgeArg& a : args) WriteBack(a);
    return hr;
}

}  // namespace tdw
