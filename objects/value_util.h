// Value helpers the object model uses everywhere: resolving Variable tokens, number and
// text conversions, truth, type names, ASCII-folding name comparison, and the wording of
// argument errors.
#pragma once
#include <cstdint>
#include "exec/errors.h"
#include "exec/value.h"

namespace tdw {

// The value a parameter stands for: a Variable token is read through the engine; any other
// value is itself. An unset variable gives Value::Omitted().
Value Resolve(const Value& v);
// Like Resolve but avoids a copy when `v` is not a variable: returns `v` or `scratch`.
inline const Value& ResolveRef(const Value& v, Value& scratch) {
    if (!v.IsVariable()) return v;
    scratch = Resolve(v);
    return scratch;
}
// The object a parameter holds (directly or through a variable), or null. No reference.
IObject* ObjectOf(const Value& v);

// Number recognition and conversion of text.
TokenKind ClassifyNumber(StringView text, bool allowNegative = true, bool allowAllWhitespace = false,
                         bool allowFloat = true);
int64_t TextToInteger(StringView text);
double TextToFloat(StringView text);
// Integer, Float, or String (not numeric) for a resolved value.
TokenKind NumberKindOf(const Value& v);
int64_t ValueToInteger(const Value& v);
double ValueToFloat(const Value& v);
// The numeric value of a number or numeric string; false when it is neither.
bool ValueToNumber(const Value& v, Value& number);

String FormatInteger(int64_t i);
String FormatFloat(double f);  // "%.17g", with ".0" appended when it would read as an integer
// The text of a value: numbers formatted, objects and unset values empty.
String ValueText(const Value& v);
bool ValueTruth(const Value& v);
// "String", "Integer", "Float", an object's Type(), or empty for an unset value.
String ValueTypeName(const Value& v);

// ASCII letters fold; every other code unit compares exactly.
inline char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
inline int CompareNamesFolded(StringView a, StringView b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    const char16_t* p = a.data();
    const char16_t* q = b.data();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = p[i], y = q[i];
        if (x == y) continue;  // equal code units fold alike: fold only where they differ
        x = FoldAscii(x);
        y = FoldAscii(y);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
inline bool NamesEqual(StringView a, StringView b) {
    return a.size() == b.size() && CompareNamesFolded(a, b) == 0;
}

// "n" before a word starting with a vowel, else "" (the a/an rule of messages).
const char16_t* ArticleSuffix(StringView word);
// Type word and text used when a value appears in an error message: "unset variable" with
// the variable's name, "empty string" with no text, or the type name and the value's text.
void DescribeForError(const Value& v, String& type, String& text);

// TypeError "Parameter #%i invalid." (index counts from 1); the extra text is the value's
// text, or its type when the text is empty.
ExecResult ThrowParamInvalid(int index, const Value& v);
// TypeError "Parameter #%i requires a%s %s, but received a%s %s.".
ExecResult ThrowParamRequires(int index, StringView expected, const Value& v);
// ValueError "Invalid value." with the value's text.
ExecResult ThrowInvalidValue(const Value& v);

// Stores a failure code in the token (for routines of the built-in calling convention).
inline void FailResult(ResultToken& r, ExecResult code) { r.result = code; }

}  // namespace tdw
