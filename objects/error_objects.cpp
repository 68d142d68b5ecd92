#include "objects/error_objects.h"
#include "objects/builtin_classes.h"
#include "objects/member_table.h"
#include "objects/object.h"
#include "objects/runtime_hooks.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
BuiltInClass ClassFor(ErrorClass cls) { return BuiltInClass(int(BuiltInClass::Error) + int(cls)); }

String HexUpper(uint32_t v) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    String s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

void SetErrorFields(Object* e, StringView message, StringView what, StringView extra, StringView file, int line) {
    e->SetOwnValue(u"Stack", Value());
    e->SetOwnValue(u"Message", Value(message));
    e->SetOwnValue(u"What", Value(what));
    e->SetOwnValue(u"File", Value(file));
    e->SetOwnValue(u"Line", Value(int64_t(line)));
    e->SetOwnValue(u"Extra", Value(extra));
}

int32_t OSErrorNumber(const Value* given) {
    if (given) {
        Value n;
        if (ValueToNumber(*given, n)) return int32_t(ValueToInteger(n));
    }
    auto last = RuntimeHooks().lastSystemError;
    return last ? int32_t(last()) : 0;
}

bool Given(Value** params, int count, int i) { return count > i && !params[i]->IsOmitted(); }

// Error.Prototype.__New(Message, What, Extra) and OSError.Prototype.__New(Number, What, Extra).
ExecResult ErrorNew(IObject* self, ResultToken&, int id, int, Value** params, int count) {
    auto* e = static_cast<Object*>(self);
    ErrorLocation where;
    if (auto loc = RuntimeHooks().currentLocation) loc(where);
    String message;
    if (id == 1) {
        int32_t number = OSErrorNumber(Given(params, count, 0) ? params[0] : nullptr);
        e->SetOwnValue(u"Number", Value(int64_t(number)));
        message = OSErrorMessage(number);
    } else {
        message = Given(params, count, 0) ? ValueText(*params[0]) : String(e->Type());
    }
    String what = Given(params, count, 1) ? ValueText(*params[1]) : where.what;
    String extra = Given(params, count, 2) ? ValueText(*params[2]) : String();
    SetErrorFields(e, message, what, extra, where.file, where.line);
    return ExecResult::Ok;
}

const MemberRow kErrorMembers[] = {{u"__New", ErrorNew, 0, kMemberMethod, 0, 3}};
const MemberRow kOSErrorMembers[] = {{u"__New", ErrorNew, 1, kMemberMethod, 0, 3}};
}  // namespace

Object* ErrorPrototype(ErrorClass cls) { return ProtoOf(ClassFor(cls)); }
Object* ErrorClassObject(ErrorClass cls) { return ClassOf(ClassFor(cls)); }

String OSErrorMessage(int32_t number) {
    String head = number < 0 ? u"(0x" + HexUpper(uint32_t(number)) + u") " : u"(" + FormatInteger(number) + u") ";
    return head + SystemErrorText(uint32_t(number));
}

Object* NewErrorObject(ErrorClass cls, StringView message, StringView what, StringView extra, StringView file,
                       int line) {
    auto* e = new Object(ErrorPrototype(cls));
    if (cls == ErrorClass::OSError) {
        Value m(message);
        int32_t number = OSErrorNumber(message.empty() ? nullptr : &m);
        e->SetOwnValue(u"Number", Value(int64_t(number)));
        SetErrorFields(e, OSErrorMessage(number), what, extra, file, line);
    } else {
        SetErrorFields(e, message, what, extra, file, line);
    }
    return e;
}

Object* NewErrorObject(ErrorClass cls, StringView message, StringView extra) {
    ErrorLocation where;
    if (auto loc = RuntimeHooks().currentLocation) loc(where);
    return NewErrorObject(cls, message, StringView(), extra, where.file, where.line);
}

void DefineErrorMembers(Object* errorPrototype, Object* osErrorPrototype) {
    DefineMembers(errorPrototype, u"Error", kErrorMembers);
    DefineMembers(osErrorPrototype, u"OSError", kOSErrorMembers);
    // Error instances are plain objects: any object may take these prototypes as base.
    errorPrototype->RemoveFlags(kObjNativeRoot);
    osErrorPrototype->RemoveFlags(kObjNativeRoot);
}

}  // namespace tdw
