// Script functions as callable objects: UserFunc (one per definition) and Closure (a nested
// function bound to the frame of the call that created it).
#pragma once
#include "objects/func.h"

namespace tdw {

struct FuncDef;
struct CapturedFrame;

class UserFunc : public Func {
public:
    explicit UserFunc(FuncDef* def);
    FuncDef* def;

    bool IsBuiltIn() override { return false; }
    bool ArgIsByRef(int index) override;
    ExecResult Call(ResultToken& result, Value** params, int count) override;
    IObject* CloseIfNeeded() override;
};

class Closure : public Func {
public:
    Closure(FuncDef* def, CapturedFrame* frame);
    ~Closure() override;
    FuncDef* def;
    CapturedFrame* frame;

    bool IsBuiltIn() override { return false; }
    bool ArgIsByRef(int index) override;
    ExecResult Call(ResultToken& result, Value** params, int count) override;
};

// Runs a script function: binds the arguments, runs the body, cleans up. `frame` is the
// enclosing call's frame for a closure, else null.
ExecResult CallUserFunction(FuncDef* def, ResultToken& result, Value** params, int count, CapturedFrame* frame);

}  // namespace tdw
