#include "interop/dllcall_args.h"

#include <cstring>
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/var_ref.h"
#include "interop/dllcall_resolve.h"
#include "interop/dllcall_values.h"
#include "lib/arg_values.h"
#include "lib/output_param.h"
#include "objects/buffer_object.h"
#include "objects/builtin_classes.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::interop {

namespace {

// The variable behind a reference argument (&var as a VarRef, or a variable passed by
// reference), or null for any other value.
Var* ReferencedVar(const Value& v) {
    if (v.IsVariable()) return v.variable();
    if (v.IsObject())
        if (VarRef* r = AsVarRef(v.object())) return &r->var;
    return nullptr;
}

uint32_t PointerWord(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

// The data address an object stands for: a Buffer's own data, else its Ptr property.
ExecResult ObjectAddress(IObject* obj, uintptr_t& out) {
    if (obj->IsOfType(ProtoOf(BuiltInClass::Buffer))) {
        out = reinterpret_cast<uintptr_t>(static_cast<BufferObject*>(obj)->Data());
        return ExecResult::Ok;
    }
    return ObjectPtrProperty(obj, out);
}

ExecResult InvalidType(const Value& word) {
    return ThrowError(ErrorClass::ValueError, u"Invalid arg type.", ValueText(word));
}

// Characters before the first null within the block's capacity (its terminator slot
// included); capacity + 1 when there is none.
size_t TerminatedLength(const TextBlock* b) {
    for (size_t i = 0; i <= b->capacity; ++i)
        if (b->chars[i] == 0) return i;
    return size_t(b->capacity) + 1;
}

}  // namespace

DllArgs::~DllArgs() {
    for (PreparedArg& a : args_)
        if (a.ownBlock) a.ownBlock->Release();
}

ExecResult DllArgs::Add(const Value& typeWordArg, const Value& valueArg) {
    Value word = Resolve(typeWordArg);
    PreparedArg& a = args_.emplace_back();
    if (!word.IsString() || !ParseNativeType(word.text(), a.type)) return InvalidType(word);
    if (valueArg.IsOmitted()) return ThrowError(ErrorClass::Error, u"Missing a required parameter.");

    Var* refVar = ReferencedVar(valueArg);
    bool byRef = refVar && (a.type.isPointer || a.type.kind == NativeKind::WStr);
    Value v;
    if (byRef) {
        a.ref = &valueArg;
        v = lib::ReadOutput(valueArg);
    } else {
        v = Resolve(valueArg);
    }

    switch (a.type.kind) {
    case NativeKind::WStr:
    case NativeKind::AStr:
        if (byRef && v.IsOmitted()) v = Value();  // an unset variable starts out empty
        if (a.type.kind == NativeKind::AStr && refVar && !a.type.isPointer) return ThrowTypeError(u"String", valueArg);
        if (!v.IsString()) return ThrowTypeError(u"String", v);
        return PrepareText(a, v, byRef);
    case NativeKind::Float:
    case NativeKind::Double: {
        if (byRef && v.IsOmitted()) v = Value(int64_t(0));
        Value n;
        if (!ValueToNumber(v, n)) return ThrowTypeError(u"Number", v);
        double d = lib::ArgFloat(n);
        if (a.type.kind == NativeKind::Float) {
            float f = float(d);
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            a.slot = bits;
        } else {
            std::memcpy(&a.slot, &d, 8);
        }
        return ExecResult::Ok;
    }
    default: {
        if (byRef && v.IsOmitted()) v = Value(int64_t(0));  // an output-only variable
        if (v.IsObject() && a.type.isPtrWord) {
            uintptr_t address = 0;
            TDW_TRY(ObjectAddress(v.object(), address));
            a.slot = address;
            if (byRef) a.heldObject = v;
            return ExecResult::Ok;
        }
        Value n;
        if (!ValueToNumber(v, n)) return ThrowTypeError(u"Number", v);
        uint64_t bits = uint64_t(lib::ArgInteger(n));
        a.slot = a.type.kind == NativeKind::Int64 ? bits : uint64_t(uint32_t(bits));
        return ExecResult::Ok;
    }
    }
}

ExecResult DllArgs::PrepareText(PreparedArg& a, const Value& v, bool byRef) {
    if (a.type.kind == NativeKind::AStr) {
        const std::string& copy = ansiCopies_.emplace_back(ToAnsi(v.text()));
        a.ansi = &copy;
        if (byRef) a.ansiBefore = copy;
        a.slot = PointerWord(copy.c_str());
        return ExecResult::Ok;
    }
    Var* holder = byRef ? ReferencedVar(*a.ref)->Resolve() : nullptr;
    if (holder && holder->type == VarType::Plain && holder->value.IsString()) {
        // The callee may write into the variable's own buffer: it must not be shared with
        // any other value (the shared empty text is checked for writes after the call).
        TextBlock* b = holder->value.block();
        // `v` is this call's own copy of the variable's value: one reference is ours.
        uint32_t ours = (v.IsString() && v.block() == b) ? 1 : 0;
        if (!b->IsShared() && b->refs > 1 + ours) {
            TextBlock* own = TextBlock::Make(b->View(), b->capacity - b->length);
            holder->Assign(Value::AdoptText(own));
            b = own;
        }
        b->AddRef();
        a.holder = holder;
        a.ownBlock = b;
        a.slot = PointerWord(b->chars);
        return ExecResult::Ok;
    }
    a.keep = v;
    a.slot = PointerWord(a.keep.block()->chars);
    return ExecResult::Ok;
}

std::vector<uint32_t> DllArgs::Words(const uint32_t* hidden) {
    std::vector<uint32_t> words;
    words.reserve(args_.size() * 2 + 1);
    if (hidden) words.push_back(*hidden);
    for (PreparedArg& a : args_) {
        if (a.type.isPointer) {
            words.push_back(PointerWord(&a.slot));
        } else {
            words.push_back(uint32_t(a.slot));
            if (SlotBytes(a.type.kind) == 8) words.push_back(uint32_t(a.slot >> 32));
        }
    }
    return words;
}

ExecResult DllArgs::WriteBack() {
    for (PreparedArg& a : args_)
        if (a.ref) TDW_TRY(WriteBackOne(a));
    return ExecResult::Ok;
}

ExecResult DllArgs::WriteBackOne(PreparedArg& a) {
    // The buffer was written in place: its length is where the callee's text ends. A Str*
    // whose pointer the callee left alone is the same case.
    bool inPlace = a.ownBlock && (!a.type.isPointer || uint32_t(a.slot) == PointerWord(a.ownBlock->chars));
    if (inPlace) {
        if (a.holder->value.IsString() && a.holder->value.block() == a.ownBlock && !a.ownBlock->IsShared()) {
            size_t n = TerminatedLength(a.ownBlock);
            if (n > a.ownBlock->capacity) return CriticalError(u"String not null-terminated.");
            a.ownBlock->length = uint32_t(n);
        }
        return ExecResult::Ok;
    }
    if (!a.type.isPointer) return ExecResult::Ok;
    if (!a.heldObject.IsObject() && a.type.kind != NativeKind::WStr && a.type.kind != NativeKind::AStr) {
        lib::AssignOutput(const_cast<Value*>(a.ref), SlotToValue(a.type, a.slot));
        return ExecResult::Ok;
    }
    if (a.heldObject.IsObject()) {
        Value ptr = SlotToValue(a.type, a.slot);
        Value* args[1] = {&ptr};
        ResultToken r;
        return InvokeValueOrFail(r, a.heldObject, kInvokeSet, u"Ptr", args, 1);
    }
    if (a.type.kind == NativeKind::AStr) {
        const char* at = reinterpret_cast<const char*>(uintptr_t(uint32_t(a.slot)));
        // The copy handed over and left as it was: the variable keeps its exact text.
        if (at == a.ansi->c_str() && std::strcmp(at, a.ansiBefore.c_str()) == 0) return ExecResult::Ok;
        lib::AssignOutput(const_cast<Value*>(a.ref), Value(FromAnsi(at)));
        return ExecResult::Ok;
    }
    const char16_t* at = reinterpret_cast<const char16_t*>(uintptr_t(uint32_t(a.slot)));
    lib::AssignOutput(const_cast<Value*>(a.ref), Value(FromWideZ(at)));
    return ExecResult::Ok;
}

}  // namespace tdw::interop
