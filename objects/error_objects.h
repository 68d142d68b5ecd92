// Error objects: plain Objects whose base is one of the built-in error prototypes, with
// the properties Message, What, Extra, File, Line and Stack (and Number for OSError).
#pragma once
#include <cstdint>
#include "exec/errors.h"

namespace tdw {

class Object;

// The prototype of a built-in error class.
Object* ErrorPrototype(ErrorClass cls);
Object* ErrorClassObject(ErrorClass cls);

// A new error object (one reference for the caller) with the given properties. For
// OSError the message, when numeric, is the error number (else the thread's last system
// error is used) and Message becomes "(%i) " plus the system's text for that number.
Object* NewErrorObject(ErrorClass cls, StringView message, StringView what, StringView extra, StringView file,
                       int line);

// The same, with What empty and File/Line from RuntimeHooks().currentLocation: the object
// ThrowError makes.
Object* NewErrorObject(ErrorClass cls, StringView message, StringView extra);

// The system's message text for an error number, without a trailing line break.
String SystemErrorText(uint32_t code);
// "(%i) " or, for a negative number, "(0x%X) ", followed by the system's text.
String OSErrorMessage(int32_t number);

void DefineErrorMembers(Object* errorPrototype, Object* osErrorPrototype);

}  // namespace tdw
