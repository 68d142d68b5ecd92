// Built-in functions that work on objects in general, in the calling convention of the
// built-in function table (lib/builtin_table.h). The id selects the variant where one
// routine serves several rows (the ids are listed beside each routine).
#pragma once
#include "exec/value.h"

namespace tdw {

class Object;

void BuiltIn_IsObject(ResultToken& result, Value** params, int count, int id);
// ObjGetBase 0, ObjSetBase 1.
void BuiltIn_ObjBase(ResultToken& result, Value** params, int count, int id);
void BuiltIn_HasBase(ResultToken& result, Value** params, int count, int id);
void BuiltIn_HasProp(ResultToken& result, Value** params, int count, int id);
// GetMethod 0, HasMethod 1.
void BuiltIn_GetMethod(ResultToken& result, Value** params, int count, int id);
// ObjHasOwnProp 0, ObjOwnPropCount 1, ObjGetCapacity 2, ObjSetCapacity 3, ObjOwnProps 4.
void BuiltIn_ObjOwnProps(ResultToken& result, Value** params, int count, int id);
// ObjPtr 0, ObjPtrAddRef 1, ObjFromPtr 2, ObjFromPtrAddRef 3.
void BuiltIn_ObjPtr(ResultToken& result, Value** params, int count, int id);
// ObjAddRef 0, ObjRelease 1.
void BuiltIn_ObjAddRef(ResultToken& result, Value** params, int count, int id);
void BuiltIn_ObjBindMethod(ResultToken& result, Value** params, int count, int id);

// Object literals {key: value, ...}: operands are alternating keys and values. An odd
// count raises "Invalid number of parameters."; pairs with an unset key or value are
// skipped; a key "base" sets the base instead of defining a property.
ExecResult NewObjectFromPairs(ResultToken& result, Value** params, int count);
void BuiltIn_ObjectLiteral(ResultToken& result, Value** params, int count, int id);

// The enumerator behind OwnProps/ObjOwnProps (one reference for the caller).
IObject* NewOwnPropsEnumerator(Object* obj, int varCount);

void DefineObjectMembers(Object* prototype);
void DefineAnyMembers(Object* prototype);

}  // namespace tdw
