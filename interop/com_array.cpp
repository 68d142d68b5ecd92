// ComObjArray: SAFEARRAYs made by scripts or received from servers, with item access in
// up to 8 dimensions, bounds, copying and enumeration.
#include "exec/errors.h"
#include "interop/com_enum.h"
#include "interop/com_error.h"
#include "interop/com_functions.h"
#include "interop/com_object.h"
#include "interop/com_variant.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

constexpr int kMaxDims = 8;

enum : uint8_t { kItem, kEnum, kClone, kMaxIndex, kMinIndex };

void Done(ResultToken& result, ExecResult r) {
    if (r != ExecResult::Ok) result.result = r;
}

// Locks the array for one element access.
class ArrayLock {
public:
    explicit ArrayLock(SAFEARRAY* sa) : sa_(sa), hr_(SafeArrayLock(sa)) {}
    ~ArrayLock() {
        if (SUCCEEDED(hr_)) SafeArrayUnlock(sa_);
    }
    HRESULT status() const { return hr_; }

private:
    SAFEARRAY* sa_;
    HRESULT hr_;
};

ExecResult ItemAccess(ComObject* w, ResultToken& result, bool isSet, Value** params, int count) {
    SAFEARRAY* sa = w->array();
    Value* value = isSet ? params[0] : nullptr;
    Value** indexes = isSet ? params + 1 : params;
    int n = isSet ? count - 1 : count;
    if (!sa || n != int(SafeArrayGetDim(sa)) || n > kMaxDims)
        return ThrowError(ErrorClass::Error, u"Invalid number of parameters.");
    LONG at[kMaxDims];
    for (int i = 0; i < n; ++i) {
        Value idx = Resolve(*indexes[i]);
        Value number;
        if (!ValueToNumber(idx, number)) return ThrowParamRequires(i + 1, u"Number", idx);
        at[i] = LONG(ValueToInteger(number));
    }
    ArrayLock lock(sa);
    if (FAILED(lock.status())) return com::ComError(lock.status(), result);
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(sa, at, &element);
    if (FAILED(hr)) return com::ComError(hr, result);
    VARTYPE vt = VARTYPE(w->vt() & VT_TYPEMASK);
    if (isSet) {
        hr = com::TokenToVarType(*value, vt, element, false);
        if (FAILED(hr)) return com::ComError(hr, result);
        result.value = Resolve(*value);
        return ExecResult::Ok;
    }
    result.value = ComElementToValue(element, vt, SafeArrayGetElemsize(sa));
    return ExecResult::Ok;
}

ExecResult ArrayMember(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* w = static_cast<ComObject*>(self);
    SAFEARRAY* sa = w->array();
    switch (id) {
        case kItem: return ItemAccess(w, result, kind == kCallSetter, params, count);
        case kMaxIndex:
        case kMinIndex: {
            UINT dim = 1;
            if (count > 0) {
                Value d = Resolve(*params[0]);
                if (!d.IsOmitted()) dim = UINT(ValueToInteger(d));
            }
            LONG bound = 0;
            HRESULT hr = id == kMaxIndex ? SafeArrayGetUBound(sa, dim, &bound) : SafeArrayGetLBound(sa, dim, &bound);
            if (FAILED(hr)) return com::ComError(hr, result);
            result.SetInt(bound);
            return ExecResult::Ok;
        }
        case kClone: {
            SAFEARRAY* copy = nullptr;
            HRESULT hr = SafeArrayCopy(sa, &copy);
            if (FAILED(hr)) return com::ComError(hr, result);
            result.AdoptObject(new ComObject(w->vt(), int64_t(uintptr_t(copy)), kComOwnsValue));
            return ExecResult::Ok;
        }
        case kEnum: {
            if (SafeArrayGetDim(sa) != 1) return com::ComError(E_NOTIMPL, result);
            LONG lower = 0, upper = -1;
            HRESULT hr = SafeArrayGetLBound(sa, 1, &lower);
            if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(sa, 1, &upper);
            void* data = nullptr;
            if (SUCCEEDED(hr)) hr = SafeArrayAccessData(sa, &data);
            if (FAILED(hr)) return com::ComError(hr, result);
            result.AdoptObject(new ComArrayEnum(w, data, lower, upper, EnumVarCount(params, count)));
            return ExecResult::Ok;
        }
    }
    return NotHandled;
}

const MemberRow kComObjArrayMembers[] = {
    {u"__Item", ArrayMember, kItem, kMemberReadWrite, 1, kMaxDims},
    {u"__Enum", ArrayMember, kEnum, kMemberMethod, 0, 1},
    {u"Clone", ArrayMember, kClone, kMemberMethod, 0, 0},
    {u"MaxIndex", ArrayMember, kMaxIndex, kMemberMethod, 0, 1},
    {u"MinIndex", ArrayMember, kMinIndex, kMemberMethod, 0, 1},
};

}  // namespace

void Construct_ComObjArray(ResultToken& result, Value** params, int count, int) {
    Value vtValue = Resolve(*params[1]);
    Value number;
    if (!ValueToNumber(vtValue, number)) return Done(result, ThrowParamRequires(1, u"Number", vtValue));
    int64_t vt = ValueToInteger(number);
    int dims = count - 2;
    SAFEARRAYBOUND bounds[kMaxDims];
    for (int i = 0; i < dims; ++i) {
        Value c = Resolve(*params[2 + i]);
        Value n;
        if (!ValueToNumber(c, n)) return Done(result, ThrowParamRequires(i + 2, u"Number", c));
        bounds[i].cElements = ULONG(ValueToInteger(n));
        bounds[i].lLbound = 0;
    }
    SAFEARRAY* sa = SafeArrayCreate(VARTYPE(vt), UINT(dims), bounds);
    if (!sa) {
        if (vt < 2 || vt > 23 || vt == 15) return Done(result, ThrowParamError(1, vtValue));
        return Done(result, ThrowError(ErrorClass::MemoryError, u"Out of memory."));
    }
    result.AdoptObject(new ComObject(VARTYPE(vt | VT_ARRAY), int64_t(uintptr_t(sa)), kComOwnsValue));
}

void DefineComObjArrayMembers(Object* prototype) { DefineMembers(prototype, u"ComObjArray", kComObjArrayMembers); }

}  // namespace tdw
