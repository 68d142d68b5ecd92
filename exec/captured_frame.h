// The captured-variable frame of one call: the locals that nested functions capture, kept
// alive past the call by the closures (and references) that still reach them.
#pragma once
#include <vector>

namespace tdw {

struct FuncDef;
class Var;
class Closure;

struct CapturedFrame {
    CapturedFrame(FuncDef* def, CapturedFrame* link);
    CapturedFrame(const CapturedFrame&) = delete;
    CapturedFrame& operator=(const CapturedFrame&) = delete;

    int refs = 1;
    FuncDef* def;               // the function whose call this frame belongs to
    std::vector<Var*> slots;    // one per captured local, in capture order
    CapturedFrame* link;        // the enclosing function's frame (counted)
    // Closures stored in this frame's own variables. They share the frame's count instead of
    // holding one on it, so a closure that reaches itself (or its siblings) through the frame
    // does not keep the frame alive: the frame goes when the last outside reference goes.
    std::vector<Closure*> members;

    void AddRef() { ++refs; }
    void Release() {
        if (--refs == 0) Destroy();
    }

private:
    ~CapturedFrame() = default;
    void Destroy();  // now, or after the frees in progress when they are nested deeply
    void Free();
};

}  // namespace tdw
