// Reading the parameters of a library routine: text, integers, floats, the number kind,
// and the error helpers that record a raised error in the result token.
#pragma once
#include <cstdint>
#include "exec/errors.h"
#include "exec/value.h"

namespace tdw::lib {

// A parameter that was not passed at all or was passed as an omitted argument.
inline bool ArgOmitted(Value** params, int count, int index) {
    return index >= count || params[index]->IsOmitted();
}

// The value a parameter stands for: a by-reference variable gives its current value.
const Value& ArgValue(const Value& v);

// The text of a value: strings as they are, numbers in their standard text (written into
// `scratch`), objects and omitted values empty.
StringView ArgText(const Value& v, String& scratch);
// Integer, Float, or String when the value is not numeric.
TokenKind ArgNumberKind(const Value& v);
int64_t ArgInteger(const Value& v);  // floats truncate toward zero; non-numeric text gives its leading number
double ArgFloat(const Value& v);
// A value as a pure number: integers and floats as they are, numeric text converted.
// Returns false (and leaves `out` alone) when the value is not numeric.
bool ArgToNumber(const Value& v, Value& out);

// Record the outcome of a raised error. An error that the script chose to continue past
// leaves the routine's result empty.
inline void Raise(ResultToken& result, ExecResult outcome) {
    if (outcome == ExecResult::Ok) result.SetEmpty();
    result.result = outcome;
}
inline void RaiseParamError(ResultToken& result, int oneBasedIndex, const Value& actual) {
    Raise(result, ThrowParamError(oneBasedIndex, actual));
}
// A parameter of the wrong type; `expected` is the kind wanted ("Number", "String", ...).
void RaiseArgTypeError(ResultToken& result, int oneBasedIndex, StringView expected, const Value& actual);
inline void RaiseError(ResultToken& result, ErrorClass cls, StringView message, StringView extra = {}) {
    Raise(result, ThrowError(cls, message, extra));
}

// The text of parameter `index` (omitted: empty). Objects have no text: a type error
// expecting a String is raised and false returned.
bool TextArg(ResultToken& result, Value** params, int count, int index, String& scratch, StringView& out);
// The integer value of parameter `index`, left unchanged when the parameter is omitted.
// Non-numeric values raise the type error expecting an Integer and return false.
bool IntegerArg(ResultToken& result, Value** params, int count, int index, int64_t& out);
// The parameter as a pure number (Integer or Float value); non-numeric values raise the
// type error expecting a Number and return false.
bool NumberArg(ResultToken& result, Value** params, int count, int index, Value& out);

}  // namespace tdw::lib
