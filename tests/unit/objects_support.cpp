/*
 * Reads, clears and sets up the error state in the current thread's record. LastError copies the
 * pending exception out as text and leaves it pending, ClearError drops it, and InTryScope sets
 * the Try flag for a scope. A failure must therefore be read before the next ClearError.
 */
#include "objects_support.h"
#include "exec/thread_state.h"

namespace tdw::test {

namespace {
// An entry with `prop` set reads as an empty string, just like a missing one.
String OwnText(Object* e, const char16_t* name) {
    PropEntry* p = e->FindOwn(name);
    return p && !p->prop ? ValueText(p->value) : String();
}
}  // namespace

RaisedError LastError() {
    RaisedError out;
    ThreadRecord& t = CurrentThread();
    if (!t.hasException) return out;
    out.raised = true;
    if (Object* e = AsObject(t.exception.IsObject() ? t.exception.object() : nullptr)) {
        out.type = String(e->Type());
        out.message = OwnText(e, u"Message");
        out.extra = OwnText(e, u"Extra");
    } else {
        out.message = ValueText(t.exception);
    }
    return out;
}

void ClearError() {
    ThreadRecord& t = CurrentThread();
    t.exception = Value();
    t.hasException = false;
}

// The destructor puts the whole flag word back, so the end of a nested scope leaves the outer
// one's flag set.
InTryScope::InTryScope() : saved_(CurrentThread().exceptionFlags) { CurrentThread().exceptionFlags |= kInTry; }
InTryScope::~InTryScope() { CurrentThread().exceptionFlags = saved_; }

}  // namespace tdw::test
