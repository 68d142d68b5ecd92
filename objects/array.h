// Array: a 1-based list of values with negative indexes counting from the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "objects/object.h"

namespace tdw {

class Array : public Object {
public:
    Array();                     // base Array.Prototype
    explicit Array(Object* base);

    using Object::Invoke;
    // Item access on a plain array skips the member search.
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;

    size_t Length() const { return items_.size(); }
    size_t Capacity() const { return items_.capacity(); }
    // The item in a zero-based slot; Value::Omitted() when unset.
    const Value& At(size_t slot) const { return items_[slot]; }
    void SetAt(size_t slot, Value v) { items_[slot] = std::move(v); }

    // Appends one value (a Variable is stored as its current value).
    void AppendValue(const Value& v);
    void Append(Value** values, int count);
    // Inserts before a zero-based slot (0..Length).
    void InsertValues(size_t slot, Value** values, int count);
    // Removes `n` items from a slot; the removed values are released after the list is
    // consistent again.
    void RemoveRange(size_t slot, size_t n);
    void SetLength(size_t n);
    void SetCapacity(size_t n);
    // A new array with the same base, own properties, items and capacity.
    Array* CloneArray();

    static ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);

private:
    // Makes room for `needed` items: capacity becomes max(needed, twice the capacity).
    void Grow(size_t needed);
    std::vector<Value> items_;
};

// A new Array holding the values (Variables resolved, omitted values unset).
Array* NewArrayFromValues(Value** values, int count);
// The routine behind array literals: the result is a new Array of the operands.
void ArrayLiteralRoutine(ResultToken& result, Value** params, int count, int id);
// Maps an index value to a zero-based slot (negative counts from the end, 0 is one past
// the end). False when the value is not numeric or the slot is outside 0..0x7FFFFFFF.
bool ArraySlotOf(const Value& index, size_t count, int64_t& slot);

void DefineArrayMembers(Object* prototype);

}  // namespace tdw
