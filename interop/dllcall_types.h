// The type words of DllCall and ComCall: what each argument and the return value are, and
// how they travel through the 32-bit stack.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::interop {

enum class NativeKind : uint8_t {
    Int,     // Int and Ptr: 4 bytes
    Short,   // 4 bytes, low 16 bits meaningful
    Char,    // 4 bytes, low 8 bits meaningful
    Int64,   // 8 bytes
    Float,   // 4 bytes
    Double,  // 8 bytes
    WStr,    // Str and WStr: address of UTF-16 text
    AStr,    // address of an ANSI copy of the text
};

struct NativeType {
    NativeKind kind = NativeKind::Int;
    bool isUnsigned = false;  // "U" prefix: widen by zero-extension
    bool isPointer = false;   // "*" / "P" suffix: the address of a value slot is passed
    bool isPtrWord = false;   // the word starts with "P": objects pass their data address
};

// Bytes one value of the kind occupies in its slot and on the stack (8 or 4).
inline int SlotBytes(NativeKind k) { return (k == NativeKind::Int64 || k == NativeKind::Double) ? 8 : 4; }

// An argument's type word; false for a word that names no type.
bool ParseNativeType(StringView word, NativeType& out);

struct ReturnSpec {
    NativeType type;
    bool callerCleans = false;    // the caller removes the arguments; no stack check
    bool hresult = false;  // a negative result is raised as an error
};
// The return type word: "CDecl" first (alone: Int), then "HRESULT" or a type word. False for
// a word that names no type.
bool ParseReturnSpec(StringView word, ReturnSpec& out);

}  // namespace tdw::interop
