// Variable scopes of the loaded script: declarations, creating variables, and binding a name
// used in an expression to the variable it means (global, local, static or captured from an
// enclosing function). Built-in functions, classes and variables materialise as globals on
// first mention.
#pragma once
#include "exec/text.h"

namespace tdw {

class Var;
struct FuncDef;

// The global of that name, materialising a built-in function, class or variable; null when
// none exists and `create` is false.
Var* FindGlobal(StringView name, bool create);
// Declares `name` as global (kind 0), local (1) or static (2) in `f` (null: top level).
bool DeclareVariable(FuncDef* f, StringView name, int kind, int lineNumber);
// Creates a local (or static) variable of `f`.
Var* CreateLocal(FuncDef* f, StringView name, uint8_t scopeFlags);
// Binds a name that the expression assigns (or takes by reference) / only reads.
// Null after reporting an error.
Var* ResolveForWrite(FuncDef* scope, StringView name, int lineNumber);
Var* ResolveForRead(FuncDef* scope, StringView name, int lineNumber);
// A variable as seen by a dynamic (run-time) reference; null when not found.
Var* ResolveDynamic(FuncDef* scope, StringView name, bool forWrite, bool* needsGlobalDecl);

}  // namespace tdw
