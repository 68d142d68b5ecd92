#include "objects/buffer_object.h"
#include <cstdlib>
#include <cstring>
#include "exec/errors.h"
#include "exec/memory_budget.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

enum : uint8_t { kNew, kPtr, kSize };

const MemberRow kBufferMembers[] = {
    {u"__New", BufferObject::Member, kNew, kMemberMethod, 0, 2},
    {u"Ptr", BufferObject::Member, kPtr, kMemberReadOnly, 0, 0},
    {u"Size", BufferObject::Member, kSize, kMemberReadWrite, 0, 0},
};

// A byte count: a number that fits in 32 unsigned bits. `index` is 0 for a property value.
ExecResult ByteCountOf(const Value& arg, int index, size_t& out) {
    Value v = Resolve(arg), n;
    if (!ValueToNumber(v, n)) {
        return index ? ThrowParamRequires(index, u"Number", v) : ThrowTypeError(u"Number", v);
    }
    if (n.IsFloat() && !(n.flt() >= 0 && n.flt() <= 4294967295.0)) return ThrowInvalidValue(v);
    int64_t i = ValueToInteger(n);
    if (i < 0 || i > int64_t(0xFFFFFFFFu)) return ThrowInvalidValue(v);
    out = size_t(i);
    return ExecResult::Ok;
}

ExecResult ResizeOrFail(BufferObject* b, size_t size) {
    if (!b->Resize(size)) return ThrowError(ErrorClass::MemoryError, u"Out of memory.");
    return ExecResult::Ok;
}

}  // namespace

BufferObject::BufferObject() : Object(ProtoOf(BuiltInClass::Buffer)) {}
BufferObject::BufferObject(Object* base) : Object(base) {}
BufferObject::~BufferObject() { std::free(data_); }

bool BufferObject::Resize(size_t size) {
    if (size == size_) return true;
    if (size == 0) {
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
        return true;
    }
    if (size > size_) {
        try {
            CheckAllocation(size - size_);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    void* p = std::realloc(data_, size);
    if (!p) return false;
    data_ = static_cast<uint8_t*>(p);
    size_ = size;
    return true;
}

void BufferObject::Adopt(uint8_t* data, size_t size) {
    std::free(data_);
    data_ = data;
    size_ = data ? size : 0;
}

BufferObject* NewBufferCopy(const void* data, size_t size) {
    auto* b = new BufferObject();
    if (!b->Resize(size)) {
        b->Release();
        return nullptr;
    }
    if (size) std::memcpy(b->Data(), data, size);
    return b;
}

ExecResult BufferObject::Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* b = static_cast<BufferObject*>(self);
    switch (id) {
    case kNew: {
        if (count >= 1 && !params[0]->IsOmitted()) {
            size_t size = 0;
            TDW_TRY(ByteCountOf(*params[0], 1, size));
            TDW_TRY(ResizeOrFail(b, size));
        }
        if (count >= 2 && !params[1]->IsOmitted()) {
            Value fill = Resolve(*params[1]), n;
            if (!ValueToNumber(fill, n)) return ThrowParamRequires(2, u"Number", fill);
            if (b->size_) std::memset(b->data_, int(ValueToInteger(n) & 0xFF), b->size_);
        }
        return ExecResult::Ok;
    }
    case kPtr:
        result.SetInt(int64_t(reinterpret_cast<uintptr_t>(b->data_)));
        return ExecResult::Ok;
    case kSize:
        if (kind == kCallSetter) {
            size_t size = 0;
            TDW_TRY(ByteCountOf(*params[0], 0, size));
            TDW_TRY(ResizeOrFail(b, size));
        }
        result.SetInt(int64_t(b->size_));
        return ExecResult::Ok;
    }
    return NotHandled;
}

void ConstructBuffer(ResultToken& result, Value** params, int count, int) {
    ExecResult r = ConstructInstance(result, new BufferObject(), params, count);
    if (r != ExecResult::Ok) result.result = r;
}

void DefineBufferMembers(Object* prototype) { DefineMembers(prototype, u"Buffer", kBufferMembers); }

}  // namespace tdw
