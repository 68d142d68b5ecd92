#include "objects/enumerator.h"
#include "exec/errors.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/invoke_util.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
// A bare value holder standing in for a VarRef where the engine offers none.
class ValueCell : public ObjectBase {
public:
    Value value = Value::Omitted();
    ExecResult Invoke(ResultToken&, int, const char16_t*, Value&, Value**, int) override { return NotHandled; }
    using ObjectBase::Invoke;
    StringView Type() override { return u"VarRef"; }
};

IObject* NewReferenceCell() {
    if (auto make = RuntimeHooks().newVarRef)
        if (IObject* ref = make()) return ref;
    return new ValueCell;
}

Value ReadReferenceCell(IObject* ref) {
    if (auto* cell = dynamic_cast<ValueCell*>(ref)) return cell->value;
    if (auto read = RuntimeHooks().readReference) return read(ref);
    return Value::Omitted();
}
}  // namespace

ExecResult AssignToReference(Value* ref, const Value& value) {
    if (!ref || ref->IsOmitted()) return ExecResult::Ok;
    if (ref->IsObject())
        if (auto* cell = dynamic_cast<ValueCell*>(ref->object())) {
            cell->value = value;
            return ExecResult::Ok;
        }
    if (auto assign = RuntimeHooks().assignReference) return assign(*ref, value);
    return ExecResult::Ok;
}

int EnumVarCount(Value** params, int count) {
    if (count < 1) return 1;
    Value scratch;
    const Value& v = ResolveRef(*params[0], scratch);
    if (v.IsOmitted()) return 1;
    return int(ValueToInteger(v));
}

EnumBase::EnumBase(int varCount) : Func(StringView(), ProtoOf(BuiltInClass::Enumerator)) {
    minParams = 0;
    maxParams = varCount;
}

ExecResult EnumBase::Call(ResultToken& result, Value** params, int count) {
    if (count > maxParams && !isVariadic)
        return result.result = ThrowError(ErrorClass::Error, u"Too many parameters passed to function.", name);
    ExecResult r = Next(count > 0 ? params[0] : nullptr, count > 1 ? params[1] : nullptr, count);
    if (r == ExecResult::CondTrue || r == ExecResult::CondFalse) {
        result.SetInt(r == ExecResult::CondTrue ? 1 : 0);
        return result.result = ExecResult::Ok;
    }
    return result.result = r;
}

IndexEnumerator::IndexEnumerator(Object* target, ItemProducer producer, int varCount)
    : EnumBase(varCount), target_(target), producer_(producer) {
    target_->AddRef();
}

IndexEnumerator::~IndexEnumerator() { target_->Release(); }

ExecResult IndexEnumerator::Next(Value* first, Value* second, int count) {
    ++index_;
    return producer_(target_, index_, first, second, count);
}

ExecResult GetEnumerator(Value& value, int varCount, Value& enumerator) {
    Value countValue{int64_t(varCount)};
    Value* args[1] = {&countValue};
    ResultToken r;
    ExecResult res =
        InvokeValue(r, value, kInvokeCall | kInvokeDefaultMember | kInvokeEnum, u"__Enum", args, 1);
    if (res == NotHandled) {
        Value v = Resolve(value);
        if (v.IsObject()) enumerator = v;
        else if (Object* proto = PrototypeForValue(v)) enumerator = Value::FromObject(proto);
        else return ThrowError(ErrorClass::TypeError, u"Value not enumerable.");
        return ExecResult::Ok;
    }
    if (IsAbort(res)) return res;
    if (!r.value.IsObject()) return ThrowError(ErrorClass::TypeError, u"Type mismatch.", u"__Enum");
    enumerator = std::move(r.value);
    return ExecResult::Ok;
}

ExecResult EnumeratorNext(Value& enumerator, Value** refs, int count, bool& more) {
    ResultToken r;
    ExecResult res = InvokeValue(r, enumerator, kInvokeCall, nullptr, refs, count);
    if (res == NotHandled) return ThrowError(ErrorClass::TypeError, u"Value not enumerable.");
    if (IsAbort(res)) return res;
    more = ValueTruth(r.value);
    return ExecResult::Ok;
}

ExecResult EnumerateToArray(Value& value, Array*& out) {
    out = nullptr;
    Value enumerator;
    TDW_TRY(GetEnumerator(value, 1, enumerator));
    Value ref = Value::AdoptObject(NewReferenceCell());
    Value* args[1] = {&ref};
    Value list = Value::AdoptObject(new Array());
    auto* array = static_cast<Array*>(list.object());
    for (;;) {
        bool more = false;
        TDW_TRY(EnumeratorNext(enumerator, args, 1, more));
        if (!more) break;
        array->AppendValue(ReadReferenceCell(ref.object()));
    }
    array->AddRef();
    out = array;
    return ExecResult::Ok;
}

}  // namespace tdw
