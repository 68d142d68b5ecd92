// CallbackCreate and CallbackFree, and the common entry that every stub calls when native
// code calls it: the script function runs there, as a new pseudo-thread or (Fast) inside
// the thread that is running.
#include <windows.h>
#include <vector>

#include "app/line_tick.h"
#include "app/thread_launch.h"
#include "app/thread_stack.h"
#include "exec/call_callback.h"
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "interop/callback_stub.h"
#include "interop/dllcall.h"
#include "lib/arg_values.h"
#include "objects/invoke_util.h"
#include "objects/iobject.h"
#include "objects/value_util.h"

namespace tdw::interop {

namespace {

constexpr int kMaxStdcallParams = 31;  // the stub removes count * 4 bytes with an 8-bit operand
constexpr int kMaxParams = 255;

// Fast callbacks borrow the running thread: it runs unpaused, and its current line is the
// DllCall's again when the function returns.
class BorrowedThread {
public:
    BorrowedThread() : line_(CurrentThread().currentLine), paused_(app::CurrentControl().isPaused) {
        app::CurrentControl().isPaused = false;
    }
    ~BorrowedThread() {
        CurrentThread().currentLine = line_;
        app::CurrentControl().isPaused = paused_;
    }

private:
    Line* line_;
    bool paused_;
};

uint32_t CallStubFunction(CallbackStub* stub, const uint32_t* args) {
    CurrentThread().lastMessageCheck = app::LineTick();
    int n = (stub->flags & kStubArgAddress) ? 1 : stub->paramCount;
    std::vector<Value> values;
    values.reserve(size_t(n));
    if (stub->flags & kStubArgAddress) values.emplace_back(int64_t(reinterpret_cast<uintptr_t>(args)));
    else
        for (int i = 0; i < n; ++i) values.emplace_back(int64_t(args[i]));  // each slot unsigned
    ArgList list(n);
    for (Value& v : values) list.Push(&v);
    ResultToken r;
    IObject* fn = stub->function;
    fn->AddRef();  // CallbackFree inside the function must not pull it away
    ExecResult outcome = CallFunction(r, fn, list.data(), list.size());
    fn->Release();
    if (IsAbort(outcome)) return 0;
    return uint32_t(lib::ArgInteger(r.value));
}

}  // namespace

}  // namespace tdw::interop

// Called by every stub (C convention) on the native caller's stack, which need not be
// 16-byte aligned.
extern "C" __attribute__((used, force_align_arg_pointer)) uint32_t __cdecl TdwCallbackEntry(
    const uint32_t* args, const uint8_t* afterFirstCall) {
    using namespace tdw;
    using namespace tdw::interop;
    CallbackStub* stub = StubFromEntryAddress(afterFirstCall);
    try {
        if (!(stub->flags & kStubNewThread)) {
            BorrowedThread borrowed;
            return CallStubFunction(stub, args);
        }
        // A callback never waits: at the thread limit the native caller gets 0 at once.
        if (!app::BelowThreadLimit() || !app::StartThread(0)) return 0;
        uint32_t r = CallStubFunction(stub, args);
        app::EndThread();
        return r;
    } catch (...) {
        return 0;  // nothing may unwind into the native caller's frames
    }
}

namespace tdw::interop {

void BuiltIn_CallbackCreate(ResultToken& result, Value** params, int count, int) {
    IObject* fn = ObjectOf(*params[0]);
    if (!fn) return lib::RaiseArgTypeError(result, 1, u"object", Resolve(*params[0]));
    bool argAddress = false, callerCleans = false, fast = false;
    if (!lib::ArgOmitted(params, count, 1)) {
        String scratch;
        for (char16_t c : lib::ArgText(*params[1], scratch)) {
            if (c == u'&') argAddress = true;
            else if (c == u'C' || c == u'c') callerCleans = true;
            else if (c == u'F' || c == u'f') fast = true;
        }
    }
    int64_t paramCount = 0;
    bool blank = lib::ArgOmitted(params, count, 2) ||
                 (Resolve(*params[2]).IsString() && Resolve(*params[2]).text().empty());
    if (!blank) {
        if (!lib::IntegerArg(result, params, count, 2, paramCount)) return;
        if (paramCount < 0 || paramCount > kMaxParams) return lib::RaiseParamError(result, 3, *params[2]);
    } else if (argAddress && !callerCleans) {
        return lib::RaiseError(result, ErrorClass::ValueError, u"Parameter #3 must not be blank in this case.");
    } else {
        Value self = Value::FromObject(fn);
        ResultToken r;
        ExecResult got = InvokeValue(r, self, kInvokeGet, u"MinParams", nullptr, 0);
        if (IsAbort(got)) return lib::Raise(result, got);
        if (got == ExecResult::Ok) paramCount = lib::ArgInteger(r.value);
        if (paramCount < 0 || paramCount > kMaxParams) paramCount = 0;
    }
    ExecResult valid = ValidateCallback(fn, argAddress ? 1 : int(paramCount));
    if (valid != ExecResult::Ok) return lib::Raise(result, valid);
    if (!callerCleans && paramCount > kMaxStdcallParams) return lib::RaiseParamError(result, 3, *params[2]);

    uint8_t flags = uint8_t((fast ? 0 : kStubNewThread) | (argAddress ? kStubArgAddress : 0));
    fn->AddRef();
    CallbackStub* stub = NewCallbackStub(&TdwCallbackEntry, fn, uint8_t(paramCount), flags, callerCleans);
    if (!stub) {
        fn->Release();
        return lib::RaiseError(result, ErrorClass::MemoryError, u"Out of memory.");
    }
    result.SetInt(int64_t(reinterpret_cast<uintptr_t>(stub)));
}

void BuiltIn_CallbackFree(ResultToken& result, Value** params, int count, int) {
    Value v = Resolve(*params[0]), n;
    // Only addresses this program handed out are freed; anything else would be a crash.
    if (!ValueToNumber(v, n) || !n.IsInteger() || n.integer() <= 0xFFFF || !IsLiveStub(uintptr_t(n.integer())))
        return lib::RaiseParamError(result, 1, v);
    auto* stub = reinterpret_cast<CallbackStub*>(uintptr_t(n.integer()));
    IObject* fn = stub->function;
    FreeCallbackStub(stub);
    fn->Release();
    result.SetEmpty();
}

}  // namespace tdw::interop
