// Turning the raw bits a native function left behind into script values, and the ANSI
// (system code page) text conversions of AStr.
#pragma once
#include <cstdint>
#include <string>
#include "exec/value.h"
#include "interop/dllcall_types.h"

namespace tdw::interop {

// The value of an 8-byte slot read as the type's kind: integers sign- or zero-extended from
// their width, floats from their bits, text from the address in the slot (null: empty).
Value SlotToValue(const NativeType& type, uint64_t bits);

// UTF-16 text in the system code page, and back. A null pointer reads as empty text.
std::string ToAnsi(StringView text);
String FromAnsi(const char* text);
String FromWideZ(const char16_t* text);

}  // namespace tdw::interop
