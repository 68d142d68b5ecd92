#include "objects/bound_func.h"
#include "exec/errors.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/invoke_util.h"

namespace tdw {

BoundFunc::BoundFunc(IObject* target, const char16_t* method, Array* args)
    : Func(StringView(), ProtoOf(BuiltInClass::BoundFunc)),
      target_(target),
      method_(method ? method : u""),
      hasMethod_(method != nullptr),
      args_(args) {
    target_->AddRef();
    args_->AddRef();
    minParams = 0;
    maxParams = 0;
    isVariadic = true;
}

BoundFunc::~BoundFunc() {
    args_->Release();
    target_->Release();
}

ExecResult BoundFunc::Call(ResultToken& result, Value** params, int count) {
    // Hold what we call: the call may release this function.
    Value keepTarget = Value::FromObject(target_);
    Value keepArgs = Value::FromObject(args_);
    const size_t bound = args_->Length();
    std::vector<Value> stored(bound);
    ArgList list(int(bound) + count);
    int next = 0;
    for (size_t i = 0; i < bound; ++i) {
        const Value& item = args_->At(i);
        if (item.IsOmitted() && next < count) {
            list.Push(params[next++]);
        } else {
            stored[i] = item;
            list.Push(&stored[i]);
        }
    }
    while (next < count) list.Push(params[next++]);
    ExecResult r = target_->Invoke(result, kInvokeCall, hasMethod_ ? method_.c_str() : nullptr, keepTarget,
                                   list.data(), list.size());
    if (r == NotHandled)
        r = ThrowMemberError(keepTarget, kInvokeCall, hasMethod_ ? method_.c_str() : u"Call");
    return result.result = r;
}

BoundFunc* NewBoundFunc(IObject* target, const char16_t* method, Value** args, int count) {
    Value list = Value::AdoptObject(NewArrayFromValues(args, count));
    return new BoundFunc(target, method, static_cast<Array*>(list.object()));
}

}  // namespace tdw
