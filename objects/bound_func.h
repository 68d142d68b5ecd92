// BoundFunc: a target plus stored arguments (unset ones are placeholders filled by the
// call's arguments), optionally calling a named method of the target.
#pragma once
#include "objects/func.h"

namespace tdw {

class Array;

class BoundFunc : public Func {
public:
    // Takes new references to `target` and `args`. `method` may be null (call the target).
    BoundFunc(IObject* target, const char16_t* method, Array* args);
    ~BoundFunc() override;
    bool ArgIsByRef(int) override { return false; }
    ExecResult Call(ResultToken& result, Value** params, int count) override;

private:
    IObject* target_;
    String method_;
    bool hasMethod_;
    Array* args_;
};

// A BoundFunc over `target` with the given arguments (omitted ones become placeholders).
BoundFunc* NewBoundFunc(IObject* target, const char16_t* method, Value** args, int count);

}  // namespace tdw
