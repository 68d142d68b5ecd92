// The bilingual built-in function table: rows are data, one table per language, parallel.
#pragma once
#include <cstdint>
#include <span>
#include "exec/value.h"

namespace tdw {

struct BuiltInRow {
    const char16_t* name;
    BuiltInRoutine routine;  // null: the function is not available in this build yet
    uint8_t minParams;
    uint8_t maxParams;       // 255 = variadic
    uint8_t id;              // variant id passed to the routine
    uint8_t outputs[7];      // one-based positions of output (by-reference) parameters, 0-ended
};

inline constexpr uint8_t kVariadicMaxParams = 255;
// Longer names never name a built-in function.
inline constexpr size_t kMaxBuiltInNameLength = 253;

// English rows are sorted by name (binary search, ASCII case folded); Chinese rows are
// scanned in order. Returns null when the name is not a built-in function.
const BuiltInRow* FindBuiltInFunction(StringView name);

// The tables themselves (for the call machinery's diagnostics and for tests).
std::span<const BuiltInRow> EnglishBuiltInRows();
std::span<const BuiltInRow> ChineseBuiltInRows();

}  // namespace tdw
