// Processor exceptions that reached the last-chance handler, reported as critical errors.
#pragma once
#include <cstdint>

#include "exec/text.h"

namespace tdw {

inline constexpr uint32_t kAccessViolation = 0xC0000005;
inline constexpr uint32_t kStackOverflow = 0xC00000FD;

// The critical error's message for an exception code (at most 127 characters).
String SystemExceptionMessage(uint32_t code);
// Shows that message as a critical error against the current line. It does not end the
// process and runs no script code: after such an exception the program's state is unknown.
void ReportSystemException(uint32_t code);

}  // namespace tdw
