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
    // A member closure is stored in a variable of its own frame: it shares the frame's count
    // (see CapturedFrame::members) instead of holding a reference on the frame.
    Closure(FuncDef* def, CapturedFrame* frame, bool member = false);
    ~Closure() override;
    FuncDef* def;
    CapturedFrame* frame;  // null once a member closure outlived its frame

    // A member closure's references are the frame's references.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // Called by the frame as it goes: from now on the closure counts for itself.
    void LeaveFrame();

    bool IsBuiltIn() override { return false; }
    bool ArgIsByRef(int index) override;
    ExecResult Call(ResultToken& result, Value** params, int count) override;

private:
    bool IsMember() const { return (flags_ & kObjClosureFrame) != 0; }
};

// Runs a script function: binds the arguments, runs the body, cleans up. `frame` is the
// enclosing call's frame for a closure, else null.
ExecResult CallUserFunction(FuncDef* def, ResultToken& result, Value** params, int count, CapturedFrame* frame);

}  // namespace tdw
