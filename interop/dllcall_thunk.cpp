// The assembly routine behind CallNative, and the exception handler it registers.
//
// The routine is plain file-scope assembly (no inline asm inside a C++ function), so the
// optimiser never sees the stack being moved underneath it. Stack picture while the callee
// runs, from high to low addresses:
//
//     return address, saved EBP, EBX, ESI, EDI     (the routine's own frame)
//     record pointer, handler, previous fs:[0]     (exception registration; frameEsp points here)
//     argument words, first argument lowest        (pushed last to first)
//     return address into the routine
//
// After the call ESP is measured against frameEsp and then put back there, so a callee that
// removed too few or too many bytes cannot unbalance the routine. Likewise a floating-point
// result nobody asked for (or one left by an abandoned call) is dropped from the x87 stack,
// which must be empty at every call boundary.
#include "interop/dllcall_thunk.h"

#include <windows.h>

extern "C" {
void TdwCallNativeThunk(tdw::interop::NativeCall* call) __asm__("tdw_call_native_thunk");
// Not a function: the instruction where normal and exceptional exits meet.
extern char TdwCallNativeResume[] __asm__("tdw_call_native_resume");
// Drops the stack to the registration record and continues at the resume point.
[[noreturn]] void TdwCallNativeEscape(void* registration) __asm__("tdw_call_native_escape");
EXCEPTION_DISPOSITION __cdecl TdwCallNativeHandler(EXCEPTION_RECORD* record, void* registration, CONTEXT* context,
                                                   void* dispatcher) __asm__("tdw_call_native_handler");
}

__asm__(R"(
    .text
    .p2align 4
    .globl tdw_call_native_thunk
tdw_call_native_thunk:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl  8(%ebp), %ebx          # EBX = the NativeCall record
    pushl %ebx                   # exception registration: {previous, handler, record}
    pushl $tdw_call_native_handler
    pushl %fs:0
    movl  %esp, %fs:0
    movl  %esp, 44(%ebx)         # frameEsp: the stack before the arguments
    movl  4(%ebx), %ecx          # ECX = word count
    movl  (%ebx), %esi           # ESI = words
    testl %ecx, %ecx
    jz    2f
1:  pushl -4(%esi,%ecx,4)        # the last word first
    decl  %ecx
    jnz   1b
2:  call  *8(%ebx)
    movl  8(%ebp), %ebx          # reload: do not trust the callee with EBX
    movl  %eax, 16(%ebx)
    movl  %edx, 20(%ebx)
    movl  12(%ebx), %ecx
    cmpl  $8, %ecx
    jne   3f
    fstpl 24(%ebx)               # Double result
    jmp   4f
3:  cmpl  $4, %ecx
    jne   4f
    fstps 32(%ebx)               # Float result
4:  movl  %esp, %ecx
    subl  44(%ebx), %ecx
    movl  %ecx, 36(%ebx)         # stackDelta
    movl  44(%ebx), %esp
    .globl tdw_call_native_resume
tdw_call_native_resume:
    popl  %ecx                   # unlink the registration (and any frame the callee left)
    movl  %ecx, %fs:0
    addl  $8, %esp
    cld
    emms                         # the x87 stack is empty again, whatever the callee left on it
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret

    .p2align 4
    .globl tdw_call_native_escape
tdw_call_native_escape:
    movl  4(%esp), %esp          # ESP = the registration record; EBP is restored from the frame
    jmp   tdw_call_native_resume
)");

namespace {
constexpr DWORD kUnwindFlags = 0x2 | 0x4;  // EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND
}

// Runs when nothing inside the callee handled an exception: the frames above ours are
// unwound (their handlers get their cleanup call), then the routine continues as if the
// callee had returned, with the exception code recorded.
extern "C" __attribute__((used)) EXCEPTION_DISPOSITION __cdecl TdwCallNativeHandler(EXCEPTION_RECORD* record,
                                                                                   void* registration,
                                                                                   CONTEXT*, void*) {
    if (record->ExceptionFlags & kUnwindFlags) return ExceptionContinueSearch;
    // A stack overflow is not survivable: the stack has lost its guard page, so the next one
    // would end the process without a word. It goes on to the last-chance handler.
    if (record->ExceptionCode == EXCEPTION_STACK_OVERFLOW) return ExceptionContinueSearch;
    auto* call = reinterpret_cast<tdw::interop::NativeCall*>(static_cast<uint32_t*>(registration)[2]);
    call->exceptionCode = record->ExceptionCode;
    RtlUnwind(registration, nullptr, record, nullptr);
    TdwCallNativeEscape(registration);
}

namespace tdw::interop {

void CallNative(NativeCall& call) {
    call.exceptionCode = 0;
    TdwCallNativeThunk(&call);
}

}  // namespace tdw::interop
