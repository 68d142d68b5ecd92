// Raising script-level errors. Every function here returns ExecResult::Fail after the
// error has been thrown as an error object (when a Try or OnError can take it) or
// reported; callers simply propagate the Fail.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

// The built-in error classes, in the order of the class tree.
enum class ErrorClass {
    Error, IndexError, KeyError, MemberError, PropertyError, MethodError, MemoryError,
    OSError, TargetError, TimeoutError, TypeError, ValueError, ZeroDivisionError,
};

ExecResult ThrowError(ErrorClass cls, StringView message, StringView extra = {});
// MemoryError "Out of memory.", for an allocation that failed (std::bad_alloc caught).
ExecResult ThrowOutOfMemory();
// "Expected a%s %s but got a%s %s." with the a/an article rule and the value's description.
ExecResult ThrowTypeError(StringView expectedType, const Value& actual);
// "Parameter #%d invalid." (one-based index) as a ValueError or TypeError by the value's kind.
ExecResult ThrowParamError(int paramIndex, const Value& actual);
// "This value of type \"%s\" has no %s named \"%s\"." as a MethodError or PropertyError.
ExecResult ThrowMemberError(const Value& target, int invokeFlags, const char16_t* name);

}  // namespace tdw
