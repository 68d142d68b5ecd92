// The semantics of the expression operators on values.
#pragma once
#include "exec/exec_result.h"
#include "exec/value.h"

namespace tdw {

// `a` and `b` are values (not Variable tokens). Raises the error and returns Fail on failure.
ExecResult BinaryOperation(int sym, const Value& a, const Value& b, Value& out);
ExecResult UnaryOperation(int sym, const Value& a, Value& out);
// "is": whether `value` has the class's prototype on its base chain.
ExecResult IsOperation(const Value& value, const Value& cls, Value& out);
// Concatenation of two texts into a new value.
ExecResult Concatenate(const Value& a, const Value& b, Value& out);
// ++ / -- on a numeric value; `delta` is +1 or -1.
ExecResult StepNumber(const Value& v, int delta, Value& out);
// Appends text to a text value, in place when its block is unshared and has room; otherwise
// into a new block with room to grow.
void AppendInPlace(Value& text, StringView more);
// Text of a value for concatenation (numbers formatted).
StringView TextOfValue(const Value& v, char16_t* buf);

}  // namespace tdw
