#include "lib/var_capacity.h"
#include "lib/arg_values.h"
#include "lib/output_param.h"

namespace tdw::lib {

void FnVarSetStrCapacity(ResultToken& result, Value** params, int count, int) {
    Value current = ReadOutput(*params[0]);
    if (current.IsOmitted()) current = Value();
    if (current.IsObject()) return RaiseParamError(result, 1, current);
    if (!current.IsString()) {
        String scratch;
        current = Value(ArgText(current, scratch));
    }
    TextBlock* block = current.block();
    if (ArgOmitted(params, count, 1)) return result.SetInt(int64_t(block->capacity));
    int64_t wanted = 0;
    if (!IntegerArg(result, params, count, 1, wanted)) return;
    if (wanted < -1 || wanted > int64_t(0x3FFFFFFF)) return RaiseParamError(result, 2, *params[1]);
    if (wanted == 0) {
        AssignOutput(params[0], Value());
        return result.SetInt(0);
    }
    if (wanted == -1) {
        if (block->IsShared()) return result.SetInt(0);
        size_t length = 0;
        while (length < block->capacity && block->chars[length] != 0) ++length;
        if (block->refs <= 2) {
            // Only the variable and `current` hold the text: fix its length in place, so the
            // address handed out earlier stays valid.
            block->length = uint32_t(length);
            block->chars[length] = 0;
        } else {
            AssignOutput(params[0], Value(StringView(block->chars, length)));
        }
        return result.SetInt(int64_t(block->capacity));
    }
    if (block->capacity >= uint64_t(wanted)) return result.SetInt(int64_t(block->capacity));
    StringView text = block->View();
    TextBlock* grown;
    try {
        grown = TextBlock::Make(text, size_t(wanted) - text.size());
    } catch (...) {
        AssignOutput(params[0], Value());  // the variable is left empty; the caller reports it
        throw;
    }
    uint32_t capacity = grown->capacity;
    AssignOutput(params[0], Value::AdoptText(grown));
    result.SetInt(int64_t(capacity));
}

}  // namespace tdw::lib
