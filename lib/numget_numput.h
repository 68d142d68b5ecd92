// NumGet / 获取数值 and NumPut / 置数值: binary numbers in memory, at a raw address or inside a
// block described by an object (a Buffer, or anything with Ptr and Size), bounds-checked
// against the block's end.
#pragma once
#include <cstddef>
#include <cstdint>
#include "exec/value.h"

namespace tdw::lib {

struct NumType {
    size_t size = 0;
    bool isFloat = false;
    bool isUnsigned = false;
};
// The first letter (after an optional U) decides: C S I P F D; I with a 6 in the word is
// 8 bytes. P is pointer-sized. False for any other word.
bool ParseNumType(StringView word, NumType& type);

// NumGet(Source, [Offset,] Type): 2-3 parameters (the Chinese row allows 1, which fails).
void BuiltIn_NumGet(ResultToken& result, Value** params, int count, int id);
// NumPut(Type, Number, [Type, Number, ...] Target [, Offset]): 3 or more parameters.
void BuiltIn_NumPut(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
