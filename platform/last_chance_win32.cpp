// The handler is the process's unhandled-exception filter, so it only ever sees exceptions
// that no frame handled: first-chance exceptions that COM, a DllCall target or the system
// handle themselves never reach it.
#include <windows.h>

#include "platform/last_chance.h"

namespace tdw::platform {

namespace {

ExceptionReport g_report = nullptr;
int g_exitCode = 2;
// The faulting thread that claimed the report, and the thread that shows it: a second
// exception must never start a second report.
volatile LONG g_faultingThread = 0;
volatile LONG g_reportingThread = 0;

// The reserve left when the stack overflows is enough to start the reporting thread, which
// has a fresh stack of its own.
constexpr SIZE_T kReporterStack = 1024 * 1024;

// TerminateProcess rather than ExitProcess: after a processor exception some thread may hold
// the loader or a heap lock that DLL detach code would wait for.
[[noreturn]] void End() {
    TerminateProcess(GetCurrentProcess(), UINT(g_exitCode));
    for (;;) Sleep(INFINITE);
}

DWORD WINAPI ReportOnFreshStack(LPVOID code) {
    InterlockedExchange(&g_reportingThread, LONG(GetCurrentThreadId()));
    g_report(uint32_t(reinterpret_cast<uintptr_t>(code)));
    End();
}

LONG WINAPI LastChanceFilter(EXCEPTION_POINTERS* info) {
    LONG self = LONG(GetCurrentThreadId());
    if (InterlockedCompareExchange(&g_faultingThread, self, 0) != 0) {
        // A fault inside the report ends the process at once; one on another thread waits
        // for the report in progress, which ends the process.
        if (g_faultingThread == self || g_reportingThread == self) End();
        for (;;) Sleep(INFINITE);
    }
    // The report runs on a thread of its own: the faulting stack may have only the reserve
    // left, and this thread stays blocked here, so its windows get no messages and no more
    // script code runs while the dialog is up.
    uint32_t code = info->ExceptionRecord->ExceptionCode;
    HANDLE h = CreateThread(nullptr, kReporterStack, ReportOnFreshStack, reinterpret_cast<LPVOID>(uintptr_t(code)),
                            STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (h) {
        WaitForSingleObject(h, INFINITE);
        End();
    }
    g_report(code);
    End();
}

}  // namespace

void InstallLastChanceHandler(ExceptionReport report, int exitCode) {
    g_report = report;
    g_exitCode = exitCode;
    SetUnhandledExceptionFilter(LastChanceFilter);
    typedef BOOL(WINAPI * GuaranteeFn)(PULONG);
    auto guarantee = reinterpret_cast<GuaranteeFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadStackGuarantee")));
    ULONG size = kLastChanceStackReserve;
    if (guarantee) guarantee(&size);
}

}  // namespace tdw::platform
