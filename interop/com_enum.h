// Enumerators over COM collections (IEnumVARIANT) and over one-dimensional SAFEARRAYs.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "objects/enumerator.h"

namespace tdw {

class ComObject;

// Yields one item per call (and its VARTYPE as the second variable); takes over `en`.
class ComEnum : public EnumBase {
public:
    explicit ComEnum(IEnumVARIANT* en);
    ~ComEnum() override;
    ExecResult Next(Value* first, Value* second, int count) override;

private:
    IEnumVARIANT* enum_;
};

// Keeps the array's data accessed and the wrapper alive until destroyed. With two
// variables it yields the index and then the element.
class ComArrayEnum : public EnumBase {
public:
    // The array must be one-dimensional and already accessed (SafeArrayAccessData).
    ComArrayEnum(ComObject* wrapper, void* data, LONG lower, LONG upper, int varCount);
    ~ComArrayEnum() override;
    ExecResult Next(Value* first, Value* second, int count) override;

private:
    ComObject* wrapper_;
    char* data_;
    LONG lower_, upper_;
    UINT elementSize_;
    VARTYPE elementType_;
    LONG index_ = -1;  // offset from the lower bound
    bool pairs_;
};

IObject* NewComEnum(IEnumVARIANT* en);

// Reads element storage of type `vt` into a value (copied; the array keeps its own).
Value ComElementToValue(void* element, VARTYPE vt, UINT size);

}  // namespace tdw
