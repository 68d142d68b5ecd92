// The 32-bit x86 call of a native function whose argument list is only known at run time.
// A small assembly routine pushes the words, calls the function inside a structured-
// exception frame and reports what the callee did to the stack.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tdw::interop {

enum class FloatReturn : uint32_t { None = 0, Float = 4, Double = 8 };

// The layout is shared with the assembly routine (offsets checked below).
struct NativeCall {
    const uint32_t* words = nullptr;  // argument words in argument order; pushed last to first
    uint32_t wordCount = 0;
    const void* function = nullptr;
    FloatReturn floatReturn = FloatReturn::None;  // which value to take from the x87 stack
    uint64_t intResult = 0;           // EDX:EAX after the call
    double doubleResult = 0;          // st(0) stored as a double (FloatReturn::Double)
    float floatResult = 0;            // st(0) stored as a float (FloatReturn::Float)
    int32_t stackDelta = 0;           // ESP after the call minus ESP before the pushes
    uint32_t exceptionCode = 0;       // non-zero: the call raised this exception and was abandoned
    uint32_t frameEsp = 0;            // used by the routine itself
};
static_assert(offsetof(NativeCall, words) == 0 && offsetof(NativeCall, wordCount) == 4 &&
              offsetof(NativeCall, function) == 8 && offsetof(NativeCall, floatReturn) == 12 &&
              offsetof(NativeCall, intResult) == 16 && offsetof(NativeCall, doubleResult) == 24 &&
              offsetof(NativeCall, floatResult) == 32 && offsetof(NativeCall, stackDelta) == 36 &&
              offsetof(NativeCall, exceptionCode) == 40 && offsetof(NativeCall, frameEsp) == 44,
              "the assembly routine reads these offsets");

// Calls call.function with the words and fills the results. The stack is restored to its
// state before the pushes whatever the callee removed, so both conventions are safe to call;
// a hardware or software exception leaves exceptionCode set and the results undefined. A stack
// overflow is not caught: it ends the program through the last-chance handler.
void CallNative(NativeCall& call);

}  // namespace tdw::interop
