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

namespace {
// Freeing a frame releases what its variables hold, which may be the last reference to
// another frame, and so on down a chain (a list built of closures, say). Past this many
// nested frees the rest wait in a list that the outermost free works through, so the
// chain's length does not decide the stack depth.
constexpr int kMaxNestedFrees = 1000;
thread_local int t_freeDepth = 0;
thread_local std::vector<CapturedFrame*> t_pendingFrees;
}  // namespace

void CapturedFrame::Destroy() {
    if (t_freeDepth >= kMaxNestedFrees) {
        t_pendingFrees.push_back(this);  // nothing reaches it any more: it can wait
        return;
    }
    ++t_freeDepth;
    Free();
    if (t_freeDepth == 1) {
        while (!t_pendingFrees.empty()) {
            CapturedFrame* next = t_pendingFrees.back();
            t_pendingFrees.pop_back();
            next->Free();
        }
    }
    --t_freeDepth;
}

void CapturedFrame::Free() {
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
