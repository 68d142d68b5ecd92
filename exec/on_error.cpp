/*
 * Keeps the ordered list of error callbacks and runs it for a thrown value. The list owns one
 * reference to each entry, taken by FnOnError on registration and released on removal or reset. A
 * run works on its own referenced copy, and g_running is set while it lasts.
 */
#include "exec/on_error.h"

#include <vector>

#include "exec/call_callback.h"
#include "exec/core_reset.h"
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "objects/iobject.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
std::vector<IObject*> g_callbacks;
bool g_running = false;
}  // namespace

void ResetOnErrorCallbacks() {
    std::vector<IObject*> list;
    // Empties the global list before releasing, since a release can run script code that looks at
    // the list.
    list.swap(g_callbacks);
    for (IObject* cb : list) cb->Release();
    g_running = false;
}

bool OnErrorCallbacksRegistered() { return !g_callbacks.empty(); }
bool OnErrorRunning() { return g_running; }

int64_t RunOnErrorCallbacks(const Value& thrown, StringView mode, bool& threw) {
    threw = false;
    g_running = true;
    // The copy and its extra references keep the loop valid when a callback registers or removes
    // callbacks.
    std::vector<IObject*> list = g_callbacks;
    for (IObject* cb : list) cb->AddRef();
    int64_t result = 0;
    for (IObject* cb : list) {
        Value args[2] = {thrown, Value(mode)};
        ResultToken r;
        ExecResult e = CallCallback(cb, args, 2, r);
        if (e == ExecResult::Fail || e == ExecResult::FatalError) {
            threw = true;
            break;
        }
        // An exiting thread ends the run without counting as an error, so threw stays false and
        // the result 0.
        if (e == ExecResult::ThreadExit) break;
        Value n;
        // A return value that is no number is passed over and the next callback runs.
        if (ValueToNumber(r.value, n)) {
            int64_t v = n.IsInteger() ? n.integer() : int64_t(n.flt());
            if (v != 0) {
                result = v;
                break;
            }
        }
    }
    for (IObject* cb : list) cb->Release();
    g_running = false;
    return result;
}

void FnOnError(ResultToken& r, Value** params, int count, int /*id*/) {
    IObject* cb = ObjectOf(*params[0]);
    if (!cb) {
        r.result = ThrowParamRequires(1, u"object", *params[0]);
        return;
    }
    int64_t mode = 1;
    if (count > 1 && !params[1]->IsOmitted()) {
        Value n;
        if (!ValueToNumber(*params[1], n) || !n.IsInteger() || (n.integer() != 1 && n.integer() != -1 && n.integer() != 0)) {
            r.result = ThrowParamInvalid(2, *params[1]);
            return;
        }
        mode = n.integer();
    }
    // Removal needs no callable object, so only registration is validated, for a call with two
    // arguments.
    if (mode != 0) {
        ExecResult v = ValidateCallback(cb, 2);
        if (v != ExecResult::Ok) {
            r.result = v;
            return;
        }
    }
    auto it = g_callbacks.begin();
    for (; it != g_callbacks.end(); ++it)
        if (*it == cb) break;
    if (mode == 0) {
        if (it != g_callbacks.end()) {
            (*it)->Release();
            g_callbacks.erase(it);
        }
    } else if (it == g_callbacks.end()) {
        cb->AddRef();
        if (mode == 1) g_callbacks.push_back(cb);
        else g_callbacks.insert(g_callbacks.begin(), cb);
    }
    r.SetEmpty();
}

}  // namespace tdw
