// What the object model needs from the execution engine, as replaceable entry points.
//
// Variables, VarRefs, the thread's pending exception and the current line belong to the
// execution engine. The object model reaches them only through these hooks, which the
// engine installs once at start-up by assigning the fields of RuntimeHooks(). The first
// three start with defaults that serve plain variables directly; the others may be null,
// and the object model then does without them (unit tests, tools).
#pragma once
#include <cstdint>
#include "exec/value.h"

namespace tdw {

struct ErrorLocation {
    String file;   // source name of the current line
    int line = 0;  // its line number
    String what;   // name of the running function, empty at top level
};

struct ObjectRuntimeHooks {
    // The current value of a variable passed as a Variable token. An unset variable reads
    // as Value::Omitted(). Default: the Var's own value (right for plain variables).
    Value (*readVariable)(Var* var) = nullptr;
    // The variable's name (for error descriptions). Default: Var::name.
    String (*variableName)(Var* var) = nullptr;
    // Stores `value` through a by-reference target: a Variable token or a VarRef object.
    // Value::Omitted() makes the variable unset (empty). Default: plain Variables are
    // assigned directly; VarRef objects are left alone.
    ExecResult (*assignReference)(const Value& target, const Value& value) = nullptr;
    // Reads the value a VarRef object refers to (Omitted when unset).
    Value (*readReference)(IObject* varRef) = nullptr;
    // Creates a new, unset VarRef (one reference for the caller). Null when unavailable.
    IObject* (*newVarRef)() = nullptr;
    // Saves the thread's pending exception and error-reporting state and marks that a
    // __Delete is running; the returned cookie goes to restoreAfterDelete.
    void* (*saveBeforeDelete)() = nullptr;
    void (*restoreAfterDelete)(void* saved) = nullptr;
    // File, line and running function for error objects made by the Error constructor.
    void (*currentLocation)(ErrorLocation& out) = nullptr;
    // The thread's last system error code (A_LastError).
    uint32_t (*lastSystemError)() = nullptr;
};

// The hooks in force. The engine fills the fields it implements.
ObjectRuntimeHooks& RuntimeHooks();

}  // namespace tdw
