/*
 * Clears the global script state between two runs, from the variables' values down to g_script
 * itself, which is replaced by a fresh Script only after its working directory, globals and
 * functions have been used.
 */
#include "exec/core_reset.h"

#include "exec/execution_budget.h"
#include "exec/var.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/script.h"
#include "objects/object_base.h"
#include "platform/files.h"

namespace tdw {

namespace {
void ReleaseValues(const VarList& list) {
    for (Var* v : list.items()) {
        Var* h = v->Resolve();
        // The old value dies at the end of the pass, when the variable is already empty, so code
        // run by its release cannot find it there.
        Value old = std::move(h->value);
        h->value = Value();
        v->Reset();
    }
}
}  // namespace

void ResetCoreForNextScript() {
    Script& s = g_script;
    ForgetAbandonedDeletes();
    uint32_t err;
    if (!s.initialWorkingDir.empty()) platform::SetCurrentDir(s.initialWorkingDir, err);
    // Values first (objects may run __Delete while the rest still exists), then the lists.
    ReleaseValues(s.globals);
    for (FuncDef* f : s.functions) ReleaseValues(f->statics);
    ResetOnErrorCallbacks();
    ResetCapturedFrames();
    ResetClassPlaceholders();
    ResetBuiltInVarState();
    AllExpressions().clear();
    s = Script();
    SetExecutionBudget(0);
}

}  // namespace tdw
