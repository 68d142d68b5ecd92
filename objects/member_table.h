// Member tables of native classes: constant rows that become BuiltInMethods on a prototype.
#pragma once
#include <cstddef>
#include <cstdint>
#include "exec/value.h"

namespace tdw {

class IObject;
class Object;

// Row kinds.
enum : uint8_t {
    kMemberReadOnly = 0,   // read-only property
    kMemberReadWrite = 1,  // read/write property
    kMemberMethod = 2,
};
// The kind a member function is called for.
enum : int {
    kCallGetter = 0,
    kCallSetter = 1,
    kCallMethod = 2,
};
inline constexpr uint8_t kAnyParamCount = 255;

// A native member: `self` is "this" (already checked to have the class's native layout),
// `params` are the arguments after "this" (for a setter: the value first, then the
// member parameters). Writes its result into `result`.
using NativeMember = ExecResult (*)(IObject* self, ResultToken& result, int id, int kind, Value** params,
                                    int count);

struct MemberRow {
    const char16_t* name;
    NativeMember fn;
    uint8_t id;
    uint8_t kind;       // kMemberReadOnly, kMemberReadWrite or kMemberMethod
    uint8_t minParams;  // besides "this"
    uint8_t maxParams;  // besides "this"; kAnyParamCount = any number
};

// Creates a BuiltInMethod for every row and defines it on `prototype` (methods as the
// record's Call, properties as getter/setter with ParamCount = the row's maximum). Marks
// the prototype NativeRoot. `className` is the English class name used in method names.
void DefineMembers(Object* prototype, StringView className, const MemberRow* rows, size_t count);

template <size_t N>
void DefineMembers(Object* prototype, StringView className, const MemberRow (&rows)[N]) {
    DefineMembers(prototype, className, rows, N);
}

}  // namespace tdw
