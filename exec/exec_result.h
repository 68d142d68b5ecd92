// The result of every execution step, built-in call and object invocation.
// The numeric order is fixed: callers compare against it.
#pragma once

namespace tdw {

enum class [[nodiscard]] ExecResult : int {
    Fail = 0,          // an error was raised (already reported or thrown)
    Ok = 1,
    FatalError = 2,
    CondTrue = 3,
    CondFalse = 4,     // as an invocation result: the member was not handled
    BreakOut = 5,
    ContinueNext = 6,
    Returned = 7,
    ThreadExit = 8,
    AskContinue = 9,
};

inline constexpr ExecResult NotHandled = ExecResult::CondFalse;

// True for the results that must stop the current evaluation and unwind.
inline bool IsAbort(ExecResult r) { return r == ExecResult::Fail || r == ExecResult::FatalError || r == ExecResult::ThreadExit; }

// Propagate a failing result to the caller.
#define TDW_TRY(expr)                                           \
    do {                                                        \
        ::tdw::ExecResult tdw_r_ = (expr);                      \
        if (tdw_r_ != ::tdw::ExecResult::Ok) return tdw_r_;     \
    } while (0)

}  // namespace tdw
