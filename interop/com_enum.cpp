#include "interop/com_enum.h"
#include "interop/com_error.h"
#include "interop/com_object.h"
#include "interop/com_variant.h"

namespace tdw {

IObject* NewComEnum(IEnumVARIANT* en) { return new ComEnum(en); }

ComEnum::ComEnum(IEnumVARIANT* en) : EnumBase(2), enum_(en) {}
ComEnum::~ComEnum() { enum_->Release(); }

ExecResult ComEnum::Next(Value* first, Value* second, int count) {
    VARIANT item;
    VariantInit(&item);
    ULONG fetched = 0;
    HRESULT hr = enum_->Next(1, &item, &fetched);
    if (FAILED(hr)) {
        VariantClear(&item);
        return com::ComError(hr);
    }
    if (fetched < 1) return ExecResult::CondFalse;
    VARTYPE vt = item.vt;
    ExecResult r = com::AssignVariant(first, item, false);
    VariantClear(&item);
    if (r != ExecResult::Ok) return r;
    if (second && count > 1) TDW_TRY(AssignToReference(second, Value(int64_t(vt))));
    return ExecResult::CondTrue;
}

Value ComElementToValue(void* element, VARTYPE vt, UINT) {
    VARIANT view, copy;
    VariantInit(&view);
    VariantInit(&copy);
    view.vt = VT_BYREF | vt;
    view.byref = element;
    if (FAILED(VariantCopyInd(&copy, &view))) return Value();
    return com::VariantToValue(copy, false);
}

ComArrayEnum::ComArrayEnum(ComObject* wrapper, void* data, LONG lower, LONG upper, int varCount)
    : EnumBase(2), wrapper_(wrapper), data_(static_cast<char*>(data)), lower_(lower), upper_(upper),
      pairs_(varCount > 1) {
    wrapper_->AddRef();
    elementSize_ = SafeArrayGetElemsize(wrapper_->array());
    elementType_ = VARTYPE(wrapper_->vt() & VT_TYPEMASK);
}

ComArrayEnum::~ComArrayEnum() {
    SafeArrayUnaccessData(wrapper_->array());
    wrapper_->Release();
}

ExecResult ComArrayEnum::Next(Value* first, Value* second, int count) {
    if (lower_ + index_ >= upper_) return ExecResult::CondFalse;
    ++index_;
    Value item = ComElementToValue(data_ + size_t(index_) * elementSize_, elementType_, elementSize_);
    if (pairs_ && count > 1) {
        TDW_TRY(AssignToReference(first, Value(int64_t(lower_ + index_))));
        TDW_TRY(AssignToReference(second, item));
    } else {
        TDW_TRY(AssignToReference(first, item));
    }
    return ExecResult::CondTrue;
}

}  // namespace tdw
