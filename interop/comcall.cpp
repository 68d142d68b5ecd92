#include "interop/comcall.h"

#include <windows.h>
#include "exec/errors.h"
#include "interop/dllcall_resolve.h"
#include "objects/value_util.h"

namespace tdw::interop {

namespace {

constexpr uintptr_t kLowestInterface = 0x10000;

// Reads one pointer without faulting on a bad address.
bool ReadPointer(uintptr_t at, uintptr_t& out) {
    SIZE_T got = 0;
    return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(at), &out, sizeof out, &got) &&
           got == sizeof out;
}

}  // namespace

ExecResult ResolveComMethod(const Value& indexArg, const Value& ifaceArg, void*& address, uint32_t& thisWord) {
    Value index = Resolve(indexArg), n;
    if (!ValueToNumber(index, n)) return ThrowParamRequires(1, u"Number", index);
    if (!n.IsInteger() || n.integer() < 0 || n.integer() > int64_t(UINT32_MAX / sizeof(void*)))
        return ThrowParamError(1, index);

    Value iface = Resolve(ifaceArg);
    uintptr_t ptr = 0;
    if (iface.IsObject()) {
        TDW_TRY(ObjectPtrProperty(iface.object(), ptr));
    } else {
        Value p;
        if (!ValueToNumber(iface, p) || !p.IsInteger()) return ThrowParamError(2, iface);
        ptr = uintptr_t(p.integer());
    }
    uintptr_t table = 0, method = 0;
    if (ptr < kLowestInterface || !ReadPointer(ptr, table) ||
        !ReadPointer(table + uintptr_t(n.integer()) * sizeof(void*), method))
        return ThrowParamError(2, iface);
    address = reinterpret_cast<void*>(method);
    thisWord = uint32_t(ptr);
    return ExecResult::Ok;
}

}  // namespace tdw::interop
