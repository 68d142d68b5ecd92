// Type information of COM objects: the coclass behind an object and its event interface.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "exec/text.h"

namespace tdw::com {

// The coclass of an object (one reference for the caller), or null: asked of
// IProvideClassInfo first, else searched in the type library of its IDispatch type
// information for a coclass whose default interface is that one.
ITypeInfo* FindCoClass(IUnknown* obj);

// The name of a type (GetDocumentation), empty when it has none.
String TypeName(ITypeInfo* info);
// The GUID of a type, false when its attributes cannot be read.
bool TypeGuid(ITypeInfo* info, GUID& out);

// The default source dispinterface of a coclass (one reference), or null.
ITypeInfo* DefaultEventInterface(ITypeInfo* coclass, IID& iid);

// "{XXXXXXXX-XXXX-...}" text of a GUID.
String GuidText(const GUID& g);

}  // namespace tdw::com
