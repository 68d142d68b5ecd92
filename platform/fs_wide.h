// Passing UTF-16 text to Win32 calls: char16_t and wchar_t are both 16-bit code units there.
#pragma once
#ifdef _WIN32
#include <string>
#include "exec/text.h"

namespace tdw::platform {

inline const wchar_t* Wide(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline wchar_t* Wide(char16_t* s) { return reinterpret_cast<wchar_t*>(s); }
// Null-terminated copy of a view, for calls that need a terminated path.
inline std::wstring WideZ(StringView s) { return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size()); }
inline String FromWide(const wchar_t* s, size_t n) { return String(reinterpret_cast<const char16_t*>(s), n); }

}  // namespace tdw::platform
#endif
