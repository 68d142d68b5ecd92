#include "lib/memory_target.h"
#include "objects/buffer_object.h"
#include "objects/builtin_classes.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

MemoryLookup NumberProperty(IObject* obj, const char16_t* name, int64_t& out, ExecResult& raised) {
    Value self = Value::FromObject(obj);
    ResultToken r;
    ExecResult code = InvokeValueOrFail(r, self, kInvokeGet, name, nullptr, 0);
    if (code != ExecResult::Ok) {
        raised = code;
        return MemoryLookup::Raised;
    }
    Value n;
    if (!ValueToNumber(r.value, n) || !n.IsInteger() || n.integer() < 0) return MemoryLookup::Invalid;
    out = n.integer();
    return MemoryLookup::Ok;
}

}  // namespace

MemoryLookup ObjectMemory(IObject* obj, uintptr_t& address, size_t& size, ExecResult& raised) {
    if (obj->IsOfType(ProtoOf(BuiltInClass::Buffer))) {
        auto* b = static_cast<BufferObject*>(obj);
        address = reinterpret_cast<uintptr_t>(b->Data());
        size = b->Size();
        return MemoryLookup::Ok;
    }
    int64_t ptr = 0, sz = 0;
    MemoryLookup m = NumberProperty(obj, u"Ptr", ptr, raised);
    if (m != MemoryLookup::Ok) return m;
    m = NumberProperty(obj, u"Size", sz, raised);
    if (m != MemoryLookup::Ok) return m;
    if (uint64_t(ptr) > UINTPTR_MAX || uint64_t(sz) > SIZE_MAX || uint64_t(sz) > UINTPTR_MAX - uint64_t(ptr))
        return MemoryLookup::Invalid;  // the block would wrap around the address space
    address = uintptr_t(ptr);
    size = size_t(sz);
    return MemoryLookup::Ok;
}

}  // namespace tdw::lib
