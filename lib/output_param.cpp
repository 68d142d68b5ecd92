#include "lib/output_param.h"
#include "objects/runtime_hooks.h"

namespace tdw::lib {

void AssignOutput(Value* param, Value v) {
    if (!param || param->IsOmitted()) return;
    // The engine stores through a by-reference variable or a VarRef object.
    if (auto assign = RuntimeHooks().assignReference) (void)assign(*param, v);
}

}  // namespace tdw::lib
