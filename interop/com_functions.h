// The COM built-in functions and the COM classes' constructors and members, in the
// calling convention of the built-in function table.
#pragma once
#include "exec/value.h"

namespace tdw {

class Object;

void BuiltIn_ComObjGet(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjActive(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjFromPtr(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjQuery(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjValue(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjType(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjFlags(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ComObjConnect(ResultToken& result, Value** params, int count, int id);

// Class calls: params[0] is the class object.
void Construct_ComObject(ResultToken& result, Value** params, int count, int id);
void Construct_ComValue(ResultToken& result, Value** params, int count, int id);
void Construct_ComObjArray(ResultToken& result, Value** params, int count, int id);

void DefineComValueMembers(Object* prototype);
void DefineComObjArrayMembers(Object* prototype);
void DefineComValueRefMembers(Object* prototype);

// Completes the ComValue, ComObjArray, ComObject and ComValueRef classes (members and
// constructors). Called once at start-up, before the script runs.
void InstallComClasses();

}  // namespace tdw
