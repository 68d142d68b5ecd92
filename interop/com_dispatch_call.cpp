// Member access on a COM server through its IDispatch: names to dispatch ids, arguments
// to VARIANTs (borrowed for the call), the choice of invoke kinds, and the result.
#include <windows.h>
#include <dispex.h>
#include <vector>
#include "interop/com_error.h"
#include "interop/com_object.h"
#include "interop/com_text.h"
#include "interop/com_variant.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

using com::ArgMark;

// {A6EF9860-C720-11D0-9337-00A0C90DCAA9}; declared by the system headers but not in every import library.
const IID kIID_IDispatchEx = {0xA6EF9860, 0xC720, 0x11D0, {0x93, 0x37, 0x00, 0xA0, 0xC9, 0x0D, 0xCA, 0xA9}};

// The arguments of one call, in DISPPARAMS order (last parameter first). Whatever was
// made for the call is undone when it goes out of scope.
class CallArgs {
public:
    CallArgs(Value** params, int count) : params_(params), vars_(size_t(count)), marks_(size_t(count)) {}
    ~CallArgs() {
        for (size_t k = 0; k < vars_.size(); ++k) {
            if (k >= converted_) break;
            size_t i = vars_.size() - 1 - k;
            com::FinishBorrowedArg(vars_[k], marks_[k], Resolve(*params_[i]));
        }
    }
    HRESULT Convert() {
        size_t n = vars_.size();
        for (size_t k = 0; k < n; ++k) {
            size_t i = n - 1 - k;
            HRESULT hr = com::TokenToVariant(*params_[i], vars_[k], &marks_[k]);
            if (FAILED(hr)) return hr;
            converted_ = k + 1;
        }
        return S_OK;
    }
    VARIANT* data() { return vars_.empty() ? nullptr : vars_.data(); }
    UINT size() const { return UINT(vars_.size()); }
    bool FirstIsDispatch() const { return !vars_.empty() && vars_[0].vt == VT_DISPATCH; }

private:
    Value** params_;
    std::vector<VARIANT> vars_;
    std::vector<ArgMark> marks_;
    size_t converted_ = 0;
};

void ClearExcepInfo(EXCEPINFO& ei) {
    SysFreeString(ei.bstrDescription);
    SysFreeString(ei.bstrSource);
    SysFreeString(ei.bstrHelpFile);
    ei = EXCEPINFO{};
}

bool IsMissingMember(HRESULT hr) { return hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND; }

// The dispatch id of a name; an assignment to an unknown name asks IDispatchEx to create it.
HRESULT DispIdOf(IDispatch* disp, const char16_t* name, bool forAssignment, DISPID& id) {
    std::wstring wide = com::WideCopy(name);
    LPOLESTR names[1] = {wide.data()};
    HRESULT hr = disp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (hr == DISP_E_UNKNOWNNAME && forAssignment) {
        com::ComRef<IDispatchEx> ex;
        if (SUCCEEDED(disp->QueryInterface(kIID_IDispatchEx, ex.OutVoid())) && ex) {
            com::BstrHolder bname(com::MakeBstr(name));
            hr = ex->GetDispID(bname.get(), fdexNameEnsure, &id);
        }
    }
    return hr;
}

}  // namespace

ExecResult ComObject::InvokeServer(ResultToken& result, int flags, const char16_t* name, Value** params, int count) {
    IDispatch* disp = dispatch();
    disp->AddRef();  // the call may run script code that drops the wrapper
    com::ComRef<IDispatch> hold(disp);

    const int kind = flags & kInvokeTypeMask;
    const bool isSet = kind == kInvokeSet;
    DISPID id = DISPID_VALUE;
    if (flags & kInvokeEnum) {
        id = DISPID_NEWENUM;
        name = u"_NewEnum";
        count = 0;
    } else if (name && !(flags & kInvokeDefaultMember)) {
        HRESULT hr = DispIdOf(disp, name, isSet, id);
        if (IsMissingMember(hr)) return NotHandled;
        if (FAILED(hr)) return com::ComError(hr, result, name);
    } else {
        name = nullptr;
    }
    const char16_t* extra = name ? name : u"";

    CallArgs args(params, count);
    if (HRESULT hr = args.Convert(); FAILED(hr)) return com::ComError(hr, result, extra);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS dp{args.data(), nullptr, args.size(), 0};
    if (isSet) {
        dp.rgdispidNamedArgs = &putId;
        dp.cNamedArgs = 1;
    }

    VARIANT res;
    VariantInit(&res);
    EXCEPINFO ei{};
    UINT argErr = 0;
    auto call = [&](WORD how) {
        VariantClear(&res);
        ClearExcepInfo(ei);
        return disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, how, &dp, isSet ? nullptr : &res, &ei, &argErr);
    };

    HRESULT hr;
    if (isSet) {
        // An object is assigned by reference when the server allows it.
        hr = E_FAIL;
        if (args.FirstIsDispatch()) hr = call(DISPATCH_PROPERTYPUTREF);
        if (!args.FirstIsDispatch() || FAILED(hr)) hr = call(DISPATCH_PROPERTYPUT);
    } else if (kind == kInvokeCall && count == 0) {
        hr = call(DISPATCH_METHOD);
        // Only a member that is not a method is tried again as a property: a method
        // that failed must not run a second time.
        if (hr == DISP_E_MEMBERNOTFOUND) hr = call(DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    } else {
        hr = call(DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    }

    if (FAILED(hr)) {
        VariantClear(&res);
        if (IsMissingMember(hr)) {
            ClearExcepInfo(ei);
            return NotHandled;
        }
        return com::ComError(hr, result, extra, &ei);
    }
    ClearExcepInfo(ei);
    if (isSet) {
        result.value = Resolve(*params[count - 1]);
    } else {
        result.value = com::VariantToValue(res, false);
    }
    return result.result = ExecResult::Ok;
}

}  // namespace tdw
