// Buffer: a block of raw memory owned by an object (used with DllCall, NumGet/NumPut and
// raw file I/O). The data comes from the C heap; its size is an unsigned 32-bit count.
#pragma once
#include <cstddef>
#include <cstdint>
#include "objects/object.h"

namespace tdw {

class BufferObject : public Object {
public:
    BufferObject();  // base Buffer.Prototype, no data
    explicit BufferObject(Object* base);
    ~BufferObject() override;

    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    // Reallocates to `size` bytes, keeping the existing bytes up to the new size (new
    // bytes are not initialised). False when the memory cannot be had (the old data stays).
    bool Resize(size_t size);
    // Takes over a block allocated with std::malloc.
    void Adopt(uint8_t* data, size_t size);

    static ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// A new Buffer holding a copy of the bytes (one reference for the caller); null when out
// of memory.
BufferObject* NewBufferCopy(const void* data, size_t size);

// Buffer(...) / 缓冲区.新建(...): params[0] is the class object.
void ConstructBuffer(ResultToken& result, Value** params, int count, int id);
void DefineBufferMembers(Object* prototype);

}  // namespace tdw
