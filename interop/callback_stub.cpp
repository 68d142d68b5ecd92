#include "interop/callback_stub.h"

#include <windows.h>
#include <cstring>
#include <unordered_set>

namespace tdw::interop {

namespace {

// The code of every stub (x86, 25 bytes):
//   E8 00000000      call next            ; pushes the stub's own address + 5
//   8D 44 24 08      lea  eax, [esp+8]    ; past that and the caller's return address: the arguments
//   50               push eax
//   FF 15 <entry*>   call [entry pointer] ; entry(arguments, stub + 5), C convention
//   83 C4 08         add  esp, 8
//   59               pop  ecx             ; the caller's return address
//   83 C4 <n>        add  esp, n          ; stdcall: the arguments (n = count * 4); CDecl: 0
//   FF E1            jmp  ecx
constexpr size_t kFirstCallLength = 5;
constexpr size_t kEntryPointerOffset = 12;
constexpr size_t kPopBytesOffset = 22;
const uint8_t kStubCode[25] = {0xE8, 0x00, 0x00, 0x00, 0x00, 0x8D, 0x44, 0x24, 0x08, 0x50, 0xFF, 0x15, 0, 0, 0, 0,
                               0x83, 0xC4, 0x08, 0x59, 0x83, 0xC4, 0x00, 0xFF, 0xE1};
static_assert(sizeof(kStubCode) <= sizeof(CallbackStub::code));

// The stubs call the entry through this pointer (its address is in their code).
CallbackEntryFn g_entry = nullptr;

std::unordered_set<uintptr_t>& LiveStubs() {
    static std::unordered_set<uintptr_t> live;
    return live;
}

}  // namespace

CallbackStub* NewCallbackStub(CallbackEntryFn entry, IObject* function, uint8_t paramCount, uint8_t flags,
                              bool callerCleans) {
    auto* stub = static_cast<CallbackStub*>(GlobalAlloc(GMEM_FIXED, sizeof(CallbackStub)));
    if (!stub) return nullptr;
    g_entry = entry;
    std::memset(stub, 0xCC, sizeof stub->code);  // int3 after the code
    std::memcpy(stub->code, kStubCode, sizeof kStubCode);
    uint32_t pointerAddress = uint32_t(reinterpret_cast<uintptr_t>(&g_entry));
    std::memcpy(stub->code + kEntryPointerOffset, &pointerAddress, 4);
    stub->code[kPopBytesOffset] = callerCleans ? 0 : uint8_t(paramCount * 4);
    stub->paramCount = paramCount;
    stub->flags = flags;
    stub->function = function;
    DWORD old = 0;
    if (!VirtualProtect(stub, sizeof(CallbackStub), PAGE_EXECUTE_READWRITE, &old)) {
        GlobalFree(stub);
        return nullptr;
    }
    FlushInstructionCache(GetCurrentProcess(), stub, sizeof(CallbackStub));
    LiveStubs().insert(reinterpret_cast<uintptr_t>(stub));
    return stub;
}

CallbackStub* StubFromEntryAddress(const uint8_t* afterFirstCall) {
    return reinterpret_cast<CallbackStub*>(const_cast<uint8_t*>(afterFirstCall - kFirstCallLength));
}

bool IsLiveStub(uintptr_t address) { return LiveStubs().count(address) != 0; }

void FreeCallbackStub(CallbackStub* stub) {
    LiveStubs().erase(reinterpret_cast<uintptr_t>(stub));
    GlobalFree(stub);
}

}  // namespace tdw::interop
