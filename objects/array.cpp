#include "objects/array.h"
#include "exec/errors.h"
#include "exec/memory_budget.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

Array::Array() : Object(ProtoOf(BuiltInClass::Array)) {}
Array::Array(Object* base) : Object(base) {}

bool ArraySlotOf(const Value& index, size_t count, int64_t& slot) {
    Value n;
    if (!ValueToNumber(index, n)) return false;
    int64_t i = ValueToInteger(n);
    if (i <= 0) i += int64_t(count) + 1;
    slot = i - 1;
    return slot >= 0 && slot <= 0x7FFFFFFF;
}

void Array::Grow(size_t needed) {
    if (needed <= items_.capacity()) return;
    size_t doubled = items_.capacity() * 2;
    size_t wanted = needed > doubled ? needed : doubled;
    CheckAllocation(wanted, sizeof(Value));
    items_.reserve(wanted);
}

void Array::AppendValue(const Value& v) {
    Grow(items_.size() + 1);
    items_.push_back(Resolve(v));
}

void Array::Append(Value** values, int count) {
    Grow(items_.size() + size_t(count));
    for (int i = 0; i < count; ++i) items_.push_back(Resolve(*values[i]));
}

void Array::InsertValues(size_t slot, Value** values, int count) {
    Grow(items_.size() + size_t(count));
    std::vector<Value> fresh;
    fresh.reserve(size_t(count));
    for (int i = 0; i < count; ++i) fresh.push_back(Resolve(*values[i]));
    items_.insert(items_.begin() + ptrdiff_t(slot), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
}

void Array::RemoveRange(size_t slot, size_t n) {
    if (n == 0) return;
    std::vector<Value> gone(std::make_move_iterator(items_.begin() + ptrdiff_t(slot)),
                            std::make_move_iterator(items_.begin() + ptrdiff_t(slot + n)));
    items_.erase(items_.begin() + ptrdiff_t(slot), items_.begin() + ptrdiff_t(slot + n));
    // `gone` releases the removed values now that the list is consistent.
}

void Array::SetLength(size_t n) {
    if (n < items_.size()) {
        RemoveRange(n, items_.size() - n);
        return;
    }
    if (n > items_.capacity()) {
        CheckAllocation(n, sizeof(Value));
        items_.reserve(n);
    }
    while (items_.size() < n) items_.push_back(Value::Omitted());
}

void Array::SetCapacity(size_t n) {
    if (n < items_.size()) RemoveRange(n, items_.size() - n);
    if (n == items_.capacity()) return;
    std::vector<Value> fresh;
    CheckAllocation(n, sizeof(Value));
    fresh.reserve(n);
    for (auto& v : items_) fresh.push_back(std::move(v));
    items_.swap(fresh);
}

Array* Array::CloneArray() {
    auto* copy = new Array(base_);
    copy->CopyOwnPropsFrom(*this);
    copy->items_.reserve(items_.capacity());
    copy->items_ = items_;
    if (copy->items_.capacity() < items_.capacity()) copy->items_.reserve(items_.capacity());
    return copy;
}

Array* NewArrayFromValues(Value** values, int count) {
    auto* a = new Array();
    a->Append(values, count);
    return a;
}

void ArrayLiteralRoutine(ResultToken& result, Value** params, int count, int) {
    result.AdoptObject(NewArrayFromValues(params, count));
}

namespace {
enum ArrayMember { kItem, kCapacity, kLength, kNew, kEnum, kClone, kDelete, kHas, kInsertAt, kPop, kPush, kRemoveAt };

ExecResult ThrowBadIndex(const Value& index) {
    return ThrowError(ErrorClass::IndexError, u"Invalid index.", ValueText(index));
}

// The value an array cell reads as: unset cells read as an empty string.
Value Readable(const Value& cell) { return cell.IsOmitted() ? Value() : cell; }

ExecResult ProduceItem(Object* target, int64_t& index, Value* first, Value* second, int count) {
    auto* a = static_cast<Array*>(target);
    if (index < 0 || size_t(index) >= a->Length()) return ExecResult::CondFalse;
    Value item = a->At(size_t(index));
    if (count >= 2) {
        TDW_TRY(AssignToReference(first, Value(index + 1)));
        TDW_TRY(AssignToReference(second, item));
    } else {
        TDW_TRY(AssignToReference(first, item));
    }
    return ExecResult::CondTrue;
}

// Validates a new Length or Capacity: a number in 0..0x7FFFFFFF.
ExecResult SizeArgument(const Value& v, size_t& out) {
    Value n;
    if (!ValueToNumber(v, n)) return ThrowTypeError(u"Number", v);
    int64_t i = ValueToInteger(n);
    if (i < 0 || i > 0x7FFFFFFF) return ThrowInvalidValue(v);
    out = size_t(i);
    return ExecResult::Ok;
}
}  // namespace

ExecResult Array::Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                         int count) {
    Object* proto = detail::g_protos[int(BuiltInClass::Array)];
    if (!name && base_ == proto && props_.Empty() && !(proto->Flags() & kObjTouched)) {
        int kind = flags & kInvokeTypeMask;
        if (kind == kInvokeGet && count == 1) {
            int64_t slot;
            if (!ArraySlotOf(*params[0], items_.size(), slot) || size_t(slot) >= items_.size())
                return ThrowBadIndex(*params[0]);
            result.value = Readable(items_[size_t(slot)]);
            return ExecResult::Ok;
        }
        if (kind == kInvokeSet && count == 2) {
            int64_t slot;
            if (!ArraySlotOf(*params[0], items_.size(), slot) || size_t(slot) >= items_.size())
                return ThrowBadIndex(*params[0]);
            items_[size_t(slot)] = Resolve(*params[1]);
            return ExecResult::Ok;
        }
    }
    return Object::Invoke(result, flags, name, thisValue, params, count);
}

ExecResult Array::Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* a = static_cast<Array*>(self);
    auto& items = a->items_;
    int64_t slot;
    switch (id) {
        case kItem: {
            const Value& index = kind == kCallSetter ? *params[1] : *params[0];
            if (!ArraySlotOf(index, items.size(), slot) || size_t(slot) >= items.size()) return ThrowBadIndex(index);
            if (kind == kCallSetter) items[size_t(slot)] = Resolve(*params[0]);
            else result.value = Readable(items[size_t(slot)]);
            return ExecResult::Ok;
        }
        case kCapacity:
        case kLength: {
            if (kind == kCallGetter) {
                result.SetInt(int64_t(id == kLength ? items.size() : items.capacity()));
                return ExecResult::Ok;
            }
            size_t n;
            TDW_TRY(SizeArgument(*params[0], n));
            if (id == kLength) a->SetLength(n);
            else a->SetCapacity(n);
            return ExecResult::Ok;
        }
        case kNew:
        case kPush:
            a->Append(params, count);
            return ExecResult::Ok;
        case kEnum:
            result.AdoptObject(new IndexEnumerator(a, ProduceItem, EnumVarCount(params, count)));
            return ExecResult::Ok;
        case kClone:
            result.AdoptObject(a->CloneArray());
            return ExecResult::Ok;
        case kDelete: {
            if (!ArraySlotOf(*params[0], items.size(), slot) || size_t(slot) >= items.size())
                return ThrowParamInvalid(1, *params[0]);
            Value old = std::move(items[size_t(slot)]);
            items[size_t(slot)] = Value::Omitted();
            result.value = Readable(old);
            return ExecResult::Ok;
        }
        case kHas:
            result.SetInt(ArraySlotOf(*params[0], items.size(), slot) && size_t(slot) < items.size() &&
                                  !items[size_t(slot)].IsOmitted()
                              ? 1
                              : 0);
            return ExecResult::Ok;
        case kInsertAt:
            if (!ArraySlotOf(*params[0], items.size(), slot) || size_t(slot) > items.size())
                return ThrowParamInvalid(1, *params[0]);
            a->InsertValues(size_t(slot), params + 1, count - 1);
            return ExecResult::Ok;
        case kPop: {
            if (items.empty()) return ThrowError(ErrorClass::Error, u"Array is empty.");
            Value last = std::move(items.back());
            items.pop_back();
            result.value = Readable(last);
            return ExecResult::Ok;
        }
        case kRemoveAt: {
            if (!ArraySlotOf(*params[0], items.size(), slot) || size_t(slot) >= items.size())
                return ThrowParamInvalid(1, *params[0]);
            bool withLength = count > 1 && !params[1]->IsOmitted();
            int64_t n = 1;
            if (withLength) {
                Value num;
                if (!ValueToNumber(*params[1], num)) return ThrowParamInvalid(2, *params[1]);
                n = ValueToInteger(num);
                if (n < 0 || slot + n > int64_t(items.size())) return ThrowParamInvalid(2, *params[1]);
            }
            if (!withLength) {
                Value item = std::move(items[size_t(slot)]);
                items.erase(items.begin() + ptrdiff_t(slot));
                result.value = Readable(item);
            } else {
                a->RemoveRange(size_t(slot), size_t(n));
            }
            return ExecResult::Ok;
        }
    }
    return NotHandled;
}

namespace {
const MemberRow kArrayMembers[] = {
    {u"__Item", Array::Member, kItem, kMemberReadWrite, 1, 1},
    {u"__项", Array::Member, kItem, kMemberReadWrite, 1, 1},
    {u"Capacity", Array::Member, kCapacity, kMemberReadWrite, 0, 0},
    {u"容量", Array::Member, kCapacity, kMemberReadWrite, 0, 0},
    {u"Length", Array::Member, kLength, kMemberReadWrite, 0, 0},
    {u"长度", Array::Member, kLength, kMemberReadWrite, 0, 0},
    {u"__New", Array::Member, kNew, kMemberMethod, 0, kAnyParamCount},
    {u"__新建", Array::Member, kNew, kMemberMethod, 0, kAnyParamCount},
    {u"__Enum", Array::Member, kEnum, kMemberMethod, 0, 1},
    {u"__枚举", Array::Member, kEnum, kMemberMethod, 0, 1},
    {u"Clone", Array::Member, kClone, kMemberMethod, 0, 0},
    {u"复制", Array::Member, kClone, kMemberMethod, 0, 0},
    {u"Delete", Array::Member, kDelete, kMemberMethod, 1, 1},
    {u"删除", Array::Member, kDelete, kMemberMethod, 1, 1},
    {u"Has", Array::Member, kHas, kMemberMethod, 1, 1},
    {u"包含", Array::Member, kHas, kMemberMethod, 1, 1},
    {u"InsertAt", Array::Member, kInsertAt, kMemberMethod, 2, kAnyParamCount},
    {u"插入", Array::Member, kInsertAt, kMemberMethod, 2, kAnyParamCount},
    {u"Pop", Array::Member, kPop, kMemberMethod, 0, 0},
    {u"取出", Array::Member, kPop, kMemberMethod, 0, 0},
    {u"Push", Array::Member, kPush, kMemberMethod, 1, kAnyParamCount},
    {u"置入", Array::Member, kPush, kMemberMethod, 1, kAnyParamCount},
    {u"添加", Array::Member, kPush, kMemberMethod, 1, kAnyParamCount},
    {u"RemoveAt", Array::Member, kRemoveAt, kMemberMethod, 1, 2},
    {u"移除", Array::Member, kRemoveAt, kMemberMethod, 1, 2},
};
}  // namespace

void DefineArrayMembers(Object* prototype) { DefineMembers(prototype, u"Array", kArrayMembers); }

}  // namespace tdw
