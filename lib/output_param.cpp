#include "lib/output_param.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw::lib {

void AssignOutput(Value* param, Value v) {
    if (!param || param->IsOmitted()) return;
    // The engine stores through a by-reference variable or a VarRef object.
    if (auto assign = RuntimeHooks().assignReference) (void)assign(*param, v);
}

Value ReadOutput(const Value& param) {
    if (param.IsVariable()) return Resolve(param);
    if (param.IsObject()) {
        if (auto read = RuntimeHooks().readReference) return read(param.object());
    }
    return Value::Omitted();
}

}  // namespace tdw::lib
