#include "exec/captured_frame.h"

#include "exec/user_func.h"
#include "exec/var.h"
#include "loader/func_def.h"

namespace tdw {

CapturedFrame::CapturedFrame(FuncDef* d, CapturedFrame* l) : def(d), link(l) {
    slots.reserve(d->capturedLocals.size());
    for (Var* v : d->capturedLocals) slots.push_back(new Var(v->name, v->scope));
    if (link) link->AddRef();
}

void CapturedFrame::Destroy() {
    // No outside reference is left. Member closures fall back to their own counts (the
    // variables holding them own one each), so releasing the variables frees them.
    for (Closure* c : members) c->LeaveFrame();
    members.clear();
    for (Var* s : slots) delete s;
    slots.clear();
    CapturedFrame* l = link;
    delete this;
    if (l) l->Release();
}

}  // namespace tdw
