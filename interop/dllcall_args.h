// The argument list of one DllCall/ComCall: type words and values checked and converted into
// 8-byte slots, the ANSI copies the call owns, the stack words, and the write-back into the
// variables passed by reference once the call has succeeded.
#pragma once
#include <deque>
#include <string>
#include <vector>
#include "exec/value.h"
#include "exec/var.h"
#include "interop/dllcall_types.h"

namespace tdw::interop {

struct PreparedArg {
    NativeType type;
    uint64_t slot = 0;               // the value, or the address the callee sees
    Value keep;                      // text whose address is passed stays alive through the call
    const Value* ref = nullptr;      // the &var argument to write back into (null: none)
    Var* holder = nullptr;           // Str through &var: the variable whose own buffer is passed
    TextBlock* ownBlock = nullptr;   // that buffer (one reference held for the call)
    Value heldObject;                // pointer form whose variable holds an object: that object
    const std::string* ansi = nullptr;  // AStr: the copy passed
    std::string ansiBefore;          // AStr through &var: the copy as it was passed
};

class DllArgs {
public:
    DllArgs() = default;
    ~DllArgs();
    DllArgs(const DllArgs&) = delete;
    DllArgs& operator=(const DllArgs&) = delete;

    // Checks and converts one pair. Raises the error ("Invalid arg type.", "Missing a required
    // parameter.", the type errors) and returns it otherwise.
    ExecResult Add(const Value& typeWord, const Value& value);
    // Words to push, first argument first; `hidden` (ComCall's interface) comes before all.
    std::vector<uint32_t> Words(const uint32_t* hidden);
    // After a successful call: the values the callee left behind go into the variables.
    // Fails only for the critical "String not null-terminated." and errors of a Ptr property.
    ExecResult WriteBack();

private:
    ExecResult PrepareText(PreparedArg& a, const Value& v, bool byRef);
    ExecResult WriteBackOne(PreparedArg& a);

    std::deque<PreparedArg> args_;        // addresses of slots stay valid as the list grows
    std::deque<std::string> ansiCopies_;  // owned by the call, freed with it
};

}  // namespace tdw::interop
