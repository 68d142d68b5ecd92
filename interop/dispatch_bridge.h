// Script objects as automation objects: the IDispatch methods of every script object
// (ObjectBase) answer through these functions, which map dispatch ids to member names
// and IDispatch::Invoke to the object's own script-level Invoke.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace tdw {

class IObject;

HRESULT DispatchGetTypeInfoCount(IObject* self, UINT* count);
HRESULT DispatchGetTypeInfo(IObject* self, UINT index, LCID lcid, ITypeInfo** info);
// Every name gets the id of its place in one process-wide, case-insensitive name list
// (added on first request). Further names (named arguments) are unknown.
HRESULT DispatchGetIDsOfNames(IObject* self, REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
// Runs the member as a script-level get, set or call; errors the script raises come back
// as DISP_E_EXCEPTION with the error's Message, What, File and Line.
HRESULT DispatchInvokeForObject(IObject* self, DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* excep, UINT* argErr);

// The name behind a dispatch id of the list above, or null (no copy is made).
const char16_t* DispatchNameOf(DISPID id);

}  // namespace tdw
