// Text in raw memory: StrGet reads it, StrPut writes it, StrPtr gives a string's address.
//
// A memory argument is an address (an integer above 0xFFFF) or an object describing a block
// (a Buffer, or anything with Ptr and Size); blocks are never read or written past their
// size. Lengths count the encoding's code units: 2 bytes for UTF-16, 1 byte otherwise.
// Encodings are written as for files ("UTF-8", "UTF-16", "CP936", ...) or as a bare code
// page number; the default is UTF-16.
//
//   StrGet(Source [, Length] [, Encoding])  Length omitted: up to the terminator (or the end
//       of the block); positive: at most that many units, stopping at a terminator;
//       negative: exactly that many units. A text second argument is the encoding.
//   StrPut(String [, Encoding])                       -> bytes needed, terminator included
//   StrPut(String, Target [, Length] [, Encoding])    -> bytes written, terminator included;
//       Length, when given, is the room in units. Too little room raises "Buffer too small."
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void FnStrGetPut(ResultToken& result, Value** params, int count, int id);  // 0 StrGet, 1 StrPut
void FnStrPtr(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
