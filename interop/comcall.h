// ComCall's target: the method in slot Index of an interface's function table.
#pragma once
#include <cstdint>
#include "exec/value.h"

namespace tdw::interop {

// Index must be a non-negative integer ("Parameter #1 invalid.", or the type error for a
// non-number); the interface is an integer or an object with a Ptr property, at or above
// 0x10000 and readable ("Parameter #2 invalid."). `thisWord` is the interface pointer, passed
// as the hidden first argument.
ExecResult ResolveComMethod(const Value& index, const Value& iface, void*& address, uint32_t& thisWord);

}  // namespace tdw::interop
