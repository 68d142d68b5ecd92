// The built-in classes: their identities, prototypes and class objects.
//
// InitObjectModel builds the whole tree once (it is idempotent); the accessors below are
// valid after it. Every class object is registered under its English name and, except
// for Any and File, its Chinese name; the engine turns those into read-only globals.
#pragma once
#include <functional>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

class Object;

enum class BuiltInClass : int {
    Any, Object, Array, Buffer, ClipboardAll, Class,
    Error, IndexError, KeyError, MemberError, PropertyError, MethodError, MemoryError, OSError,
    TargetError, TimeoutError, TypeError, ValueError, ZeroDivisionError,
    Func, BoundFunc, Closure, Enumerator,
    Gui, InputHook, Map, Menu, MenuBar, RegExMatchInfo,
    ComValue, ComObjArray, ComObject, ComValueRef,
    Primitive, Number, Float, Integer, String,
    VarRef, File,
    Count
};

// Builds every built-in prototype and class object. Safe to call more than once.
void InitObjectModel();

Object* ProtoOf(BuiltInClass c);  // the class's prototype
Object* ClassOf(BuiltInClass c);  // the class object

// The English and Chinese names of a class (Chinese empty for Any and File).
StringView ClassEnglishName(BuiltInClass c);
StringView ClassChineseName(BuiltInClass c);

// Gives a built-in class owned by another subsystem its members and, optionally, its
// native constructor (counts include the class object; 255 = any number). Classes that
// only exist on Windows (Gui, Menu, InputHook, the COM classes) are completed this way by
// their subsystem at start-up, before the script runs.
using MemberInstaller = void (*)(Object* prototype);
void ExtendBuiltInClass(BuiltInClass c, MemberInstaller members, BuiltInRoutine ctor = nullptr, int minParams = 0,
                        int maxParams = 0);

// Calls fn(name, classObject) for every global name of every built-in class, in tree
// order, the English name first.
void ForEachBuiltInClass(const std::function<void(StringView name, Object* classObject)>& fn);
// The class object registered under `name` (ASCII letters folded), or null.
Object* FindBuiltInClass(StringView name);

namespace detail {
// Filled by InitObjectModel; read through ProtoOf/ClassOf.
extern Object* g_protos[int(BuiltInClass::Count)];
extern Object* g_classes[int(BuiltInClass::Count)];
}  // namespace detail

inline Object* ObjectPrototype() { return detail::g_protos[int(BuiltInClass::Object)]; }
inline Object* VarRefPrototype() { return ProtoOf(BuiltInClass::VarRef); }
inline Object* ClosurePrototype() { return ProtoOf(BuiltInClass::Closure); }

}  // namespace tdw
