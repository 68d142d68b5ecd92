// The last-chance handler: a processor exception that nothing else handles, one that would
// otherwise end the process, is reported as a critical error and ends the process.
#pragma once
#include <cstdint>

namespace tdw::platform {

// Stack the system keeps back on the script thread for the handler when the stack overflows.
inline constexpr unsigned long kLastChanceStackReserve = 64 * 1024;

// Shows the report of an exception with the given code; it returns when the report is done.
using ExceptionReport = void (*)(uint32_t code);

// Installs the handler for the whole process (call once, on the script thread, before the
// script runs). After `report` returns the process ends with `exitCode`. The native build
// leaves faults to the system and the sanitizers.
void InstallLastChanceHandler(ExceptionReport report, int exitCode);

}  // namespace tdw::platform
