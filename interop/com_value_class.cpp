// ComValue (typed values, with its Ptr property) and ComValueRef (references into COM
// storage, read and written through __Item).
#include "exec/errors.h"
#include "interop/com_error.h"
#include "interop/com_functions.h"
#include "interop/com_object.h"
#include "interop/com_variant.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

void Done(ResultToken& result, ExecResult r) {
    if (r != ExecResult::Ok) result.result = r;
}

ExecResult ValuePtrMember(IObject* self, ResultToken& result, int, int kind, Value** params, int) {
    auto* w = static_cast<ComObject*>(self);
    bool pointerLike = w->IsInterface() || (w->vt() & (VT_ARRAY | VT_BYREF));
    if (kind == kCallGetter) {
        if (!pointerLike) return ThrowError(ErrorClass::Error, u"Invalid usage.");
        result.SetInt(w->bits());
        return ExecResult::Ok;
    }
    // Only an interface wrapper still waiting for its pointer may be given one.
    if (!w->IsInterface() || w->bits()) return ThrowError(ErrorClass::Error, u"Invalid usage.");
    Value v = Resolve(*params[0]);
    w->SetPointer(reinterpret_cast<void*>(uintptr_t(ValueToInteger(v))));
    result.value = v;
    return ExecResult::Ok;
}

ExecResult RefItemMember(IObject* self, ResultToken& result, int, int kind, Value** params, int) {
    auto* w = static_cast<ComObject*>(self);
    if (kind == kCallGetter) {
        VARIANT view, copy;
        VariantInit(&view);
        VariantInit(&copy);
        view.vt = w->vt();
        view.byref = w->pointer();
        HRESULT hr = VariantCopyInd(&copy, &view);
        if (FAILED(hr)) return com::ComError(hr, result);
        result.value = com::VariantToValue(copy, false);
        return ExecResult::Ok;
    }
    HRESULT hr = com::TokenToVarType(*params[0], VARTYPE(w->vt() & ~VT_BYREF), w->pointer(), false);
    if (FAILED(hr)) return com::ComError(hr, result);
    result.value = Resolve(*params[0]);
    return ExecResult::Ok;
}

const MemberRow kComValueMembers[] = {
    {u"Ptr", ValuePtrMember, 0, kMemberReadWrite, 0, 0},
};
const MemberRow kComValueRefMembers[] = {
    {u"__Item", RefItemMember, 0, kMemberReadWrite, 0, 0},
};

}  // namespace

void Construct_ComValue(ResultToken& result, Value** params, int count, int) {
    Value vtValue = Resolve(*params[1]);
    Value number;
    if (!ValueToNumber(vtValue, number)) return Done(result, ThrowParamRequires(1, u"Number", vtValue));
    auto vt = VARTYPE(ValueToInteger(number));
    // The wrapper keeps 8 value bytes: wider types cannot be held by value.
    if (!(vt & (VT_ARRAY | VT_BYREF)) && com::VarTypeSize(vt) > sizeof(int64_t))
        return Done(result, com::ComError(DISP_E_BADVARTYPE, result));
    uint16_t flags = 0;
    if (count > 3) {
        Value f = Resolve(*params[3]);
        if (!f.IsOmitted()) flags = uint16_t(ValueToInteger(f));
    }
    auto* w = new ComObject(vt, 0, flags);
    Value held = Value::AdoptObject(w);
    Value v = Resolve(*params[2]);
    HRESULT hr = com::TokenToVarType(v, vt, w->storage(), true);
    if (FAILED(hr)) return Done(result, com::ComError(hr, result));
    if (vt == VT_BSTR && !v.IsInteger()) w->ownsBstr = true;
    result.value = std::move(held);
}

void DefineComValueMembers(Object* prototype) { DefineMembers(prototype, u"ComValue", kComValueMembers); }
void DefineComValueRefMembers(Object* prototype) { DefineMembers(prototype, u"ComValueRef", kComValueRefMembers); }

}  // namespace tdw
