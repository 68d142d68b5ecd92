// Conversions between script values and VARIANTs, and typed storage of values.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <cstddef>
#include <cstdint>
#include "exec/value.h"

namespace tdw::com {

// What a VARIANT made for one call argument (borrowing mode) needs after the call.
enum class ArgMark : uint8_t {
    None,      // nothing was allocated for it
    FreeBstr,  // a BSTR made for the call
    CopyBack,  // VT_BYREF|VT_VARIANT to a temporary holding a variable's value
};

// Converts a value for COM. In borrowing mode (`mark` given) interfaces and arrays are
// lent without a reference, and `mark` says what must be undone after the call; without
// `mark` the VARIANT owns everything it holds.
HRESULT TokenToVariant(const Value& token, VARIANT& out, ArgMark* mark);
// After a call: copies a by-reference argument back into `original` (a VarRef) and frees
// whatever the borrowed VARIANT was given.
void FinishBorrowedArg(VARIANT& v, ArgMark mark, const Value& original);

// Converts a VARIANT. Without `borrow` its contents are taken over and the VARIANT is left
// VT_EMPTY; with `borrow` it is untouched and anything kept gains its own reference.
Value VariantToValue(VARIANT& v, bool borrow);

// Writes a value as type `vt` into storage holding that type. `raw` skips the type check
// and stores integers' bits directly (typed values made by ComValue).
HRESULT TokenToVarType(const Value& token, VARTYPE vt, void* storage, bool raw);

// Stores a VARIANT's value through a reference (a Variable token or a VarRef).
ExecResult AssignVariant(Value* target, VARIANT& v, bool borrow);

// Bytes of the value of type `vt` (pointer size for arrays and references), 0 when unknown.
size_t VarTypeSize(VARTYPE vt);

// Whether the object is a script variable reference (a VarRef).
bool IsVarRef(IObject* obj);

}  // namespace tdw::com
