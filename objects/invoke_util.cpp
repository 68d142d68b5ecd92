#include "objects/invoke_util.h"
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

ArgList::ArgList(int capacity) : items_(capacity <= 32 ? inline_ : new Value*[size_t(capacity)]) {}
ArgList::~ArgList() {
    if (items_ != inline_) delete[] items_;
}

Value TakeResult(ResultToken& result) {
    Value v = std::move(result.value);
    result.value = Value();
    result.result = ExecResult::Ok;
    return v;
}

Object* PrimitivePrototype(TokenKind kind) {
    switch (kind) {
        case TokenKind::String: return ProtoOf(BuiltInClass::String);
        case TokenKind::Integer: return ProtoOf(BuiltInClass::Integer);
        case TokenKind::Float: return ProtoOf(BuiltInClass::Float);
        default: return nullptr;
    }
}

Object* PrototypeForValue(const Value& v) {
    switch (v.kind()) {
        case TokenKind::String: return ProtoOf(BuiltInClass::String);
        case TokenKind::Integer: return ProtoOf(BuiltInClass::Integer);
        case TokenKind::Float: return ProtoOf(BuiltInClass::Float);
        case TokenKind::Variable: return PrototypeForValue(Resolve(v));
        default: return nullptr;
    }
}

ExecResult InvokeValue(ResultToken& result, Value& target, int flags, const char16_t* name, Value** params,
                       int count) {
    if (target.IsObject()) return target.object()->Invoke(result, flags, name, target, params, count);
    if (target.IsVariable()) {
        Value v = Resolve(target);
        return InvokeValue(result, v, flags, name, params, count);
    }
    Object* proto = PrototypeForValue(target);
    if (!proto) return NotHandled;
    return proto->Invoke(result, flags | kInvokeNoNewProp, name, target, params, count);
}

ExecResult InvokeValueOrFail(ResultToken& result, Value& target, int flags, const char16_t* name,
                             Value** params, int count) {
    ExecResult r = InvokeValue(result, target, flags, name, params, count);
    if (r == NotHandled) {
        const char16_t* shown = name ? name : ((flags & kInvokeTypeMask) == kInvokeCall ? u"Call" : u"__Item");
        return ThrowMemberError(target, flags, shown);
    }
    return r;
}

ExecResult CallFunction(ResultToken& result, const Value& fn, Value** params, int count) {
    Value target = Resolve(fn);
    return InvokeValueOrFail(result, target, kInvokeCall, nullptr, params, count);
}

ExecResult CallFunction(ResultToken& result, IObject* fn, Value** params, int count) {
    Value target = Value::FromObject(fn);
    return InvokeValueOrFail(result, target, kInvokeCall, nullptr, params, count);
}

ExecResult CallAsMethod(ResultToken& result, const Value& fn, Value& thisValue, Value** params, int count) {
    ArgList args(count + 1);
    args.Push(&thisValue);
    for (int i = 0; i < count; ++i) args.Push(params[i]);
    if (fn.IsObject()) {
        Value target = fn;  // the callee's own "this" token
        ExecResult r = target.object()->Invoke(result, kInvokeCall, nullptr, target, args.data(), args.size());
        return r == NotHandled ? ThrowMemberError(target, kInvokeCall, u"Call") : r;
    }
    return CallFunction(result, fn, args.data(), args.size());
}

}  // namespace tdw
