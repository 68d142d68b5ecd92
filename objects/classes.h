// Class machinery: class/prototype pairs for built-in, native and script classes, and
// the construction protocol every constructor follows.
#pragma once
#include "exec/value.h"
#include "lib/builtin_table.h"

namespace tdw {

class Object;

// A new class pair. The prototype (IsPrototype, __Class = name) has base = the parent's
// prototype; the class object (own Prototype) has base = the parent class object, which
// defaults to the built-in Object class. Returns the class object (one reference for the
// caller); `prototype` receives the prototype (no reference added).
Object* CreateClass(StringView name, Object* parentClass, Object** prototype = nullptr);

// The prototype a class object owns as "Prototype", or null.
Object* ClassPrototype(Object* classObject);

// Defines a native constructor on a class object: a BuiltInFunc named "<name>.Call"
// (id -1), stored as the methods "Call", "新建" and "调用". The counts include the class
// object itself (the first argument); maxParams 255 means any number.
void DefineClassConstructor(Object* classObject, StringView englishName, BuiltInRoutine ctor, int minParams,
                            int maxParams);

// The construction protocol for a native instance freshly made with base = its native
// prototype. params[0] is the class object being called; the rest go to __New. On
// success the result holds the instance. Takes over the caller's reference to `instance`.
ExecResult ConstructInstance(ResultToken& result, Object* instance, Value** params, int count);

// Runs __Init and then __New (or __新建) on an object with the given arguments: the
// construction steps after the base is set. Also used for a class object's one-time
// static initialisation (with no arguments).
ExecResult InitializeObject(Object* obj, Value** args, int count, StringView ctorName);

}  // namespace tdw
