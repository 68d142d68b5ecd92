#include "exec/value.h"
#include <cstddef>
#include <new>
#include "exec/memory_budget.h"
#include "objects/iobject.h"

namespace tdw {

namespace {
constexpr size_t kMaxTextLength = 0x7FFFFFFE;
}

EmptyTextStorage g_emptyText{{1, 0, 0, {0}}};

TextBlock* TextBlock::Make(StringView text, size_t extraCapacity) {
    if (text.empty() && extraCapacity == 0) return Empty();
    // Lengths are 32-bit: a longer text cannot be had, as if the heap were full.
    if (extraCapacity > kMaxTextLength || text.size() > kMaxTextLength - extraCapacity) throw std::bad_alloc();
    size_t cap = text.size() + extraCapacity;
    size_t bytes = offsetof(TextBlock, chars) + (cap + 1) * sizeof(char16_t);
    CheckAllocation(bytes);
    void* mem = ::operator new(bytes);
    auto* b = static_cast<TextBlock*>(mem);
    b->refs = 1;
    b->length = static_cast<uint32_t>(text.size());
    b->capacity = static_cast<uint32_t>(cap);
    if (!text.empty()) std::memcpy(b->chars, text.data(), text.size() * sizeof(char16_t));
    b->chars[text.size()] = 0;
    return b;
}

void TextBlock::Free() { ::operator delete(this); }

bool TextBlock::TryAppend(StringView more) {
    if (refs != 1 || IsShared() || capacity - length < more.size()) return false;
    std::memcpy(chars + length, more.data(), more.size() * sizeof(char16_t));
    length += static_cast<uint32_t>(more.size());
    chars[length] = 0;
    return true;
}

Value Value::FromObject(IObject* obj) {
    obj->AddRef();
    return AdoptObject(obj);
}

void Value::AddRefObject(IObject* obj) { obj->AddRef(); }
void Value::ReleaseObject(IObject* obj) { obj->Release(); }

}  // namespace tdw
