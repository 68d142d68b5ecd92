// DllCall / 动态库调用 and ComCall / 组件调用 (one routine: id 0 DllCall, 1 ComCall), and the
// native callbacks CallbackCreate / 创建回调 and CallbackFree / 释放回调, in the calling
// convention of the built-in function table.
#pragma once
#include "exec/value.h"

namespace tdw::interop {

// DllCall(Function, Type1, Arg1, ..., [ReturnType]) and
// ComCall(Index, Interface, Type1, Arg1, ..., [ReturnType]).
void BuiltIn_DllCall(ResultToken& result, Value** params, int count, int id);

// CallbackCreate(Function [, Options, ParamCount]) returns the entry point's address.
void BuiltIn_CallbackCreate(ResultToken& result, Value** params, int count, int id);
// CallbackFree(Address) returns an empty string.
void BuiltIn_CallbackFree(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::interop
