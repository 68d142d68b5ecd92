// Helpers for the object-model unit tests: invoking members from C++ and reading the
// error that the last failing operation raised.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw::test {

// The error raised last: the thread's pending exception (the tests run as inside a Try, so
// every raised error becomes one), as text.
struct RaisedError {
    bool raised = false;
    String type;     // class name, e.g. "TypeError"
    String message;
    String extra;
};
RaisedError LastError();
void ClearError();
// Marks the thread as inside a Try for the life of the object.
class InTryScope {
public:
    InTryScope();
    ~InTryScope();

private:
    uint32_t saved_;
};

// One invocation and its outcome.
struct Outcome {
    ExecResult code;
    Value value;
};

inline Outcome InvokeMember(Value target, int flags, const char16_t* name, std::vector<Value> args) {
    std::vector<Value*> ptrs;
    for (auto& a : args) ptrs.push_back(&a);
    ResultToken r;
    ClearError();
    ExecResult code = InvokeValue(r, target, flags, name, ptrs.data(), int(ptrs.size()));
    return {code, r.value};
}
inline Outcome CallM(Value target, const char16_t* name, std::vector<Value> args = {}) {
    return InvokeMember(std::move(target), kInvokeCall, name, std::move(args));
}
inline Outcome GetM(Value target, const char16_t* name, std::vector<Value> args = {}) {
    return InvokeMember(std::move(target), kInvokeGet, name, std::move(args));
}
inline Outcome SetM(Value target, const char16_t* name, Value v, std::vector<Value> args = {}) {
    args.push_back(std::move(v));
    return InvokeMember(std::move(target), kInvokeSet, name, std::move(args));
}

inline Value Obj(IObject* o) { return Value::AdoptObject(o); }
inline Value Str(const char16_t* s) { return Value(StringView(s)); }

inline std::string Narrow(StringView s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) out.push_back(char(c));
        else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
// A value as it would print: numbers formatted, text as is; objects show their type.
inline std::string Show(const Value& v) {
    if (v.IsObject()) return "<" + Narrow(v.object()->Type()) + ">";
    if (v.IsOmitted()) return "<unset>";
    return Narrow(ValueText(v));
}
inline std::string ErrorText() {
    const RaisedError e = LastError();
    if (!e.raised) return "";
    return Narrow(e.type) + ": " + Narrow(e.message);
}

// A plain object with base Object.Prototype.
inline Value NewPlain() { return Obj(new Object(ObjectPrototype())); }

// A built-in function object over a capture-free routine.
inline Value Fn(const char16_t* name, BuiltInRoutine r, int minP = 0, int maxP = 255) {
    return Obj(new BuiltInFunc(name, r, minP, maxP, 0));
}

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectModel();
        ClearError();
    }
    void TearDown() override { ClearError(); }
    InTryScope inTry_;
};

}  // namespace tdw::test
