// COM failures as script errors: the message built from the HRESULT, the system's text
// for it and the server's EXCEPINFO.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "exec/value.h"

namespace tdw::com {

// The HRESULT a failed call stands for: for DISP_E_EXCEPTION with an EXCEPINFO its
// deferred fill-in runs first and its own code wins (an EXCEPINFO without a code keeps
// DISP_E_EXCEPTION, so it still reads as a failure).
HRESULT EffectiveError(HRESULT hr, EXCEPINFO* ei);

// The error message for a failure (at most 4096 characters). Frees the EXCEPINFO's strings.
String ComErrorMessage(HRESULT hr, EXCEPINFO* ei);

// Raises the error (class Error, `extra` as its extra text). Returns Fail, or Ok when the
// script chose to continue, in which case `result` holds the empty string.
ExecResult ComError(HRESULT hr, ResultToken& result, StringView extra = {}, EXCEPINFO* ei = nullptr);
ExecResult ComError(HRESULT hr, StringView extra = {}, EXCEPINFO* ei = nullptr);

// "0x" and the HRESULT in upper-case hexadecimal, no padding.
String HexCode(uint32_t code);
// The system's message for a code, trailing line breaks removed; empty when it has none.
String SystemMessage(uint32_t code);

}  // namespace tdw::com
