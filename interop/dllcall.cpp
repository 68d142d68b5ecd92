// DllCall and ComCall: argument checks, the call through the thunk, the checks of what the
// callee did (exceptions, stack balance, writes into the shared empty string), the result
// and the write-back into variables passed by reference.
#include "interop/dllcall.h"

#include <windows.h>
#include <cstring>
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/number_text.h"
#include "exec/thread_state.h"
#include "interop/comcall.h"
#include "interop/dllcall_args.h"
#include "interop/dllcall_resolve.h"
#include "interop/dllcall_thunk.h"
#include "interop/dllcall_values.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"

namespace tdw::interop {

namespace {

String Hex(uint32_t v) {
    const char16_t* digits = u"0123456789ABCDEF";
    String s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return u"0x" + s;
}

ExecResult ParseReturnArg(const Value& arg, ReturnSpec& ret) {
    Value word = Resolve(arg);
    if (word.IsOmitted()) return ExecResult::Ok;  // the default stays
    if (!word.IsString() || !ParseReturnSpec(word.text(), ret))
        return ThrowError(ErrorClass::ValueError, u"Invalid return type.", ValueText(word));
    return ExecResult::Ok;
}

// The shared empty text must stay empty: a callee that wrote into it (a Str argument that
// was an empty variable) has corrupted every empty string in the program.
ExecResult CheckSharedEmptyText() {
    TextBlock* empty = TextBlock::Empty();
    if (empty->chars[0] == 0 && empty->length == 0) return ExecResult::Ok;
    empty->chars[0] = 0;
    empty->length = 0;
    return CriticalError(u"检测到对空变量的无效写入。");
}

ExecResult CheckOutcome(const NativeCall& call, const ReturnSpec& ret) {
    if (call.exceptionCode)
        return ThrowError(ErrorClass::Error, u"An exception was thrown.", Hex(call.exceptionCode));
    if (!ret.callerCleans && call.stackDelta != 0) {
        // Negative: the callee removed fewer bytes than were pushed.
        if (call.stackDelta < 0)
            return ThrowError(ErrorClass::Error, u"Parameter list too large, or call requires CDecl.",
                              IntegerToString(-int64_t(call.stackDelta)));
        return ThrowError(ErrorClass::Error, u"Parameter list too small.", IntegerToString(call.stackDelta));
    }
    return ExecResult::Ok;
}

ExecResult ReturnValue(const NativeCall& call, const ReturnSpec& ret, Value& out) {
    if (ret.hresult) {
        int32_t hr = int32_t(uint32_t(call.intResult));
        if (hr < 0) return ThrowError(ErrorClass::OSError, IntegerToString(int64_t(uint32_t(hr))));
        out = Value(int64_t(hr));
        return ExecResult::Ok;
    }
    const NativeType& t = ret.type;
    if (t.isPointer) {
        // The function returned the address of its value.
        const void* at = reinterpret_cast<const void*>(uintptr_t(uint32_t(call.intResult)));
        if (!at) {
            out = Value();
            return ExecResult::Ok;
        }
        uint64_t bits = 0;
        SIZE_T got = 0;
        if (!ReadProcessMemory(GetCurrentProcess(), at, &bits, SIZE_T(SlotBytes(t.kind)), &got))
            return ThrowError(ErrorClass::Error, u"An exception was thrown.", Hex(EXCEPTION_ACCESS_VIOLATION));
        NativeType plain = t;
        plain.isPointer = false;
        out = SlotToValue(plain, bits);
        return ExecResult::Ok;
    }
    if (t.kind == NativeKind::Double) {
        out = Value(call.doubleResult);
    } else if (t.kind == NativeKind::Float) {
        out = Value(double(call.floatResult));
    } else {
        out = SlotToValue(t, call.intResult);
    }
    return ExecResult::Ok;
}

FloatReturn FloatReturnOf(const ReturnSpec& ret) {
    if (ret.hresult || ret.type.isPointer) return FloatReturn::None;
    if (ret.type.kind == NativeKind::Double) return FloatReturn::Double;
    if (ret.type.kind == NativeKind::Float) return FloatReturn::Float;
    return FloatReturn::None;
}

ExecResult RunCall(ResultToken& result, Value** params, int count, bool isCom) {
    int first = isCom ? 2 : 1;  // the first type word
    int end = count;
    ReturnSpec ret;
    ret.hresult = isCom;
    if ((count - first) % 2 == 1) {
        end = count - 1;
        TDW_TRY(ParseReturnArg(*params[end], ret));
    }

    void* function = nullptr;
    uint32_t thisWord = 0;
    LoadedModule loaded;  // freed when the call is over, after the results are read
    if (isCom) TDW_TRY(ResolveComMethod(*params[0], *params[1], function, thisWord));
    else TDW_TRY(ResolveDllFunction(*params[0], function, loaded));

    DllArgs args;
    for (int i = first; i < end; i += 2) TDW_TRY(args.Add(*params[i], *params[i + 1]));
    std::vector<uint32_t> words = args.Words(isCom ? &thisWord : nullptr);

    NativeCall call;
    call.words = words.data();
    call.wordCount = uint32_t(words.size());
    call.function = function;
    call.floatReturn = FloatReturnOf(ret);
    bool hadException = CurrentThread().hasException;
    // A function that only reads the last-error value sees the script's A_LastError.
    SetLastError(CurrentThread().lastError);
    CallNative(call);
    CurrentThread().lastError = GetLastError();

    TDW_TRY(CheckSharedEmptyText());
    TDW_TRY(CheckOutcome(call, ret));
    // A callback running in this thread raised an error that is now pending.
    if (!hadException && CurrentThread().hasException) return ExecResult::Fail;

    Value value;
    TDW_TRY(ReturnValue(call, ret, value));
    TDW_TRY(args.WriteBack());
    result.Set(std::move(value));
    return ExecResult::Ok;
}

}  // namespace

void BuiltIn_DllCall(ResultToken& result, Value** params, int count, int id) {
    ExecResult r = RunCall(result, params, count, id == 1);
    if (r != ExecResult::Ok) lib::Raise(result, r);
}

}  // namespace tdw::interop
