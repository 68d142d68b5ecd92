// The native entry points made by CallbackCreate: a few bytes of x86 code per callback in
// executable global memory, followed by what the common entry needs to run the function.
#pragma once
#include <cstdint>

namespace tdw {
class IObject;
}

namespace tdw::interop {

enum : uint8_t {
    kStubNewThread = 1,   // not "Fast": the function runs as a new pseudo-thread
    kStubArgAddress = 2,  // "&": the function gets the address of the arguments
};

struct CallbackStub {
    uint8_t code[28];
    uint8_t paramCount;   // 32-bit stack arguments
    uint8_t flags;
    IObject* function;    // one reference held by the stub
};

// The common entry every stub calls, with the address of the caller's first stack argument
// and the stub's own address plus the length of its first instruction.
using CallbackEntryFn = uint32_t (*)(const uint32_t* args, const uint8_t* afterFirstCall);  // C convention

// A new stub (null when memory cannot be had) that calls `entry`; stdcall stubs remove
// paramCount * 4 bytes of arguments on return. The function reference is taken over.
CallbackStub* NewCallbackStub(CallbackEntryFn entry, IObject* function, uint8_t paramCount, uint8_t flags,
                              bool callerCleans);
// The stub whose code returned `afterFirstCall` into the entry.
CallbackStub* StubFromEntryAddress(const uint8_t* afterFirstCall);
// Whether the address is a stub made by NewCallbackStub and not yet freed.
bool IsLiveStub(uintptr_t address);
// Frees the stub's memory; the caller has released the function.
void FreeCallbackStub(CallbackStub* stub);

}  // namespace tdw::interop
