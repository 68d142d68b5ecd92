#include "exec/value.h"
#include <cstddef>
#include "objects/iobject.h"

namespace tdw {

namespace {
// The shared empty text. Its count starts high and is never allowed to reach zero.
struct EmptyBlockStorage {
    TextBlock block{1u << 30, 0, 0, {0}};
} g_empty;
}  // namespace

TextBlock* TextBlock::Empty() {
    g_empty.block.refs = 1u << 30;  // keep it immortal however many copies are made
    return &g_empty.block;
}

TextBlock* TextBlock::Make(StringView text, size_t extraCapacity) {
    if (text.empty() && extraCapacity == 0) return Empty();
    size_t cap = text.size() + extraCapacity;
    void* mem = ::operator new(offsetof(TextBlock, chars) + (cap + 1) * sizeof(char16_t));
    auto* b = static_cast<TextBlock*>(mem);
    b->refs = 1;
    b->length = static_cast<uint32_t>(text.size());
    b->capacity = static_cast<uint32_t>(cap);
    if (!text.empty()) std::memcpy(b->chars, text.data(), text.size() * sizeof(char16_t));
    b->chars[text.size()] = 0;
    return b;
}

bool TextBlock::TryAppend(StringView more) {
    if (refs != 1 || this == &g_empty.block || capacity - length < more.size()) return false;
    std::memcpy(chars + length, more.data(), more.size() * sizeof(char16_t));
    length += static_cast<uint32_t>(more.size());
    chars[length] = 0;
    return true;
}

Value Value::FromObject(IObject* obj) {
    obj->AddRef();
    return AdoptObject(obj);
}

void Value::AddRefHeld() const {
    if (kind_ == TokenKind::String) u_.text->AddRef();
    else if (kind_ == TokenKind::Object) u_.obj->AddRef();
}

void Value::ReleaseHeld() {
    if (kind_ == TokenKind::String) {
        if (u_.text != &g_empty.block) u_.text->Release();
    } else if (kind_ == TokenKind::Object) {
        u_.obj->Release();
    }
}

}  // namespace tdw
