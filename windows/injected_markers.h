// The extra-info values this program puts on the input events it injects, so that every
// instance's keyboard hook recognises them. Built on one base value shared by all instances.
#pragma once
#include <windows.h>

namespace tdw::windows {

inline constexpr ULONG_PTR kInjectedMarkerBase = 0x54445700u;
inline constexpr ULONG_PTR kMarkLevel0 = kInjectedMarkerBase - 2;  // ignored except as a modifier
inline constexpr ULONG_PTR kMarkBlock = kInjectedMarkerBase + 1;   // the hook swallows it at once

}  // namespace tdw::windows
