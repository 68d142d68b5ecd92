#include "lib/clipboard.h"

#include <cstring>
#include <vector>
#include "exec/builtin_vars.h"
#include "exec/errors.h"
#include "lib/clipboard_system.h"
#include "lib/memory_target.h"
#include "objects/buffer_object.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

bool Given(Value** params, int count, int i) { return i < count && !params[i]->IsOmitted(); }

BufferObject* AsClipboardAll(IObject* obj) {
    if (!obj || !obj->IsOfType(ProtoOf(BuiltInClass::ClipboardAll))) return nullptr;
    return dynamic_cast<BufferObject*>(obj);
}

// Where the bytes of ClipboardAll(Data, Size) come from.
ExecResult DataSource(Value** params, int count, const uint8_t*& address, size_t& size) {
    Value data = Resolve(*params[0]);
    bool bounded = false;
    if (data.IsObject()) {
        uintptr_t a = 0;
        ExecResult raised = ExecResult::Ok;
        switch (ObjectMemory(data.object(), a, size, raised)) {
        case MemoryLookup::Raised: return raised;
        case MemoryLookup::Invalid: return ThrowParamError(1, data);
        case MemoryLookup::Ok: break;
        }
        address = reinterpret_cast<const uint8_t*>(a);
        bounded = true;
    } else {
        Value n;
        if (!ValueToNumber(data, n) || !n.IsInteger() || n.integer() <= int64_t(kLowestAddress) ||
            uint64_t(n.integer()) > UINTPTR_MAX)
            return ThrowParamError(1, data);
        address = reinterpret_cast<const uint8_t*>(uintptr_t(n.integer()));
    }
    if (!Given(params, count, 1)) {
        if (!bounded) return ThrowError(ErrorClass::ValueError, u"Parameter #2 must not be blank in this case.");
        return ExecResult::Ok;
    }
    Value s = Resolve(*params[1]), n;
    if (!ValueToNumber(s, n) || !n.IsInteger() || n.integer() < 0 || n.integer() > int64_t(0xFFFFFFFFu))
        return ThrowParamError(2, s);
    // A block described by an object is never read past its end.
    if (bounded && uint64_t(n.integer()) > size) return ThrowParamError(2, s);
    size = size_t(n.integer());
    return ExecResult::Ok;
}

ExecResult Fill(BufferObject* self, const uint8_t* data, size_t size) {
    if (!self->Resize(size)) return ThrowError(ErrorClass::MemoryError, u"Out of memory.");
    if (size) std::memmove(self->Data(), data, size);
    return ExecResult::Ok;
}

// ClipboardAll.Prototype.__New([Data, Size]): without Data, the clipboard as it is now.
ExecResult ClipboardAllNew(IObject* selfObj, ResultToken&, int, int, Value** params, int count) {
    BufferObject* self = dynamic_cast<BufferObject*>(selfObj);
    if (!self) return ThrowTypeError(u"ClipboardAll", Value::FromObject(selfObj));
    if (!Given(params, count, 0)) {
        std::vector<uint8_t> saved;
        TDW_TRY(clip::SaveAll(saved, u"ClipboardAll"));
        return Fill(self, saved.data(), saved.size());
    }
    const uint8_t* address = nullptr;
    size_t size = 0;
    TDW_TRY(DataSource(params, count, address, size));
    return Fill(self, address, size);
}

const MemberRow kClipboardAllMembers[] = {
    {u"__New", ClipboardAllNew, 0, kMemberMethod, 0, 2},
};

}  // namespace

void ConstructClipboardAll(ResultToken& result, Value** params, int count, int) {
    ExecResult r = ConstructInstance(result, new BufferObject(ProtoOf(BuiltInClass::ClipboardAll)), params, count);
    if (r != ExecResult::Ok) result.result = r;
}

void DefineClipboardAllMembers(Object* prototype) { DefineMembers(prototype, u"ClipboardAll", kClipboardAllMembers); }

void GetClipboardVariable(ResultToken& result, StringView name) {
    String text;
    if (clip::ReadText(text, name) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return;
    }
    result.SetText(text);
}

void SetClipboardVariable(ResultToken& result, StringView name, const Value& value) {
    Value v = Resolve(value);
    ExecResult r;
    if (v.IsObject()) {
        BufferObject* saved = AsClipboardAll(v.object());
        if (!saved) r = ThrowTypeError(u"ClipboardAll", v);
        else r = clip::RestoreAll(saved->Data(), saved->Size(), name);
    } else {
        r = clip::WriteText(ValueText(v), name);
    }
    if (r != ExecResult::Ok) result.result = ExecResult::Fail;
}

void InstallClipboard() {
    // Once per process: a second start-up in the same process keeps the same members.
    static bool installed = false;
    if (installed) return;
    installed = true;
    (void)ProvideBuiltInVar(u"Clipboard", GetClipboardVariable, SetClipboardVariable);
    ExtendBuiltInClass(BuiltInClass::ClipboardAll, DefineClipboardAllMembers, ConstructClipboardAll, 1, 3);
}

}  // namespace tdw::lib
