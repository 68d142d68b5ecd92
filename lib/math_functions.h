// Built-in math functions. Integer arguments keep integer results where the operation
// allows it (Abs, Ceil, Floor, Round, Mod, Min, Max); the others compute in doubles, the
// elementary functions through lib/portable_math.h so every target gives the same digits.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void FnAbs(ResultToken& result, Value** params, int count, int id);
void FnCeilFloor(ResultToken& result, Value** params, int count, int id);    // 0 Floor, 1 Ceil
void FnRound(ResultToken& result, Value** params, int count, int id);
void FnMod(ResultToken& result, Value** params, int count, int id);
void FnMinMax(ResultToken& result, Value** params, int count, int id);       // 0 Min, 1 Max
void FnSqrtLogLn(ResultToken& result, Value** params, int count, int id);    // 0 Sqrt, 1 Log, 2 Ln
void FnASinACos(ResultToken& result, Value** params, int count, int id);     // 0 ASin, 1 ACos
void FnATan(ResultToken& result, Value** params, int count, int id);
void FnSin(ResultToken& result, Value** params, int count, int id);
void FnCos(ResultToken& result, Value** params, int count, int id);
void FnTan(ResultToken& result, Value** params, int count, int id);
void FnExp(ResultToken& result, Value** params, int count, int id);
void FnRandom(ResultToken& result, Value** params, int count, int id);

// Round half away from zero to `places` decimals (places > 0), written with exactly that
// many digits after the point.
String RoundToDecimalText(double value, int places);

}  // namespace tdw::lib
