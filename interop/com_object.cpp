#include "interop/com_object.h"
#include <cstring>
#include "interop/com_event.h"
#include "interop/com_text.h"
#include "interop/com_typeinfo.h"
#include "objects/builtin_classes.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
constexpr size_t kMaxTypeName = 63;
}

ComObject::ComObject(VARTYPE vt, int64_t bits, uint16_t flags) : bits_(bits), vt_(vt), flags_(flags) {}

ComObject::~ComObject() {
    if (IsInterface()) {
        if (eventSink) {
            eventSink->Disconnect();
            eventSink->SourceGone();
            eventSink->Release();
            eventSink = nullptr;
        }
        if (IUnknown* unk = unknown()) unk->Release();
    } else if (IsArray() && (flags_ & kComOwnsValue)) {
        if (SAFEARRAY* sa = array()) SafeArrayDestroy(sa);
    } else if (vt_ == VT_BSTR && ownsBstr) {
        SysFreeString(static_cast<BSTR>(pointer()));
    }
}

ComObject* AsComObject(IObject* obj) { return obj ? dynamic_cast<ComObject*>(obj) : nullptr; }
ComObject* AsComObject(const Value& v) {
    Value scratch;
    const Value& r = ResolveRef(v, scratch);
    return r.IsObject() ? AsComObject(r.object()) : nullptr;
}

IObject* ComObject::GetBase() {
    BuiltInClass c = BuiltInClass::ComValue;
    if (vt_ & VT_ARRAY) c = BuiltInClass::ComObjArray;
    else if (vt_ & VT_BYREF) c = BuiltInClass::ComValueRef;
    else if (IsLiveDispatch()) c = BuiltInClass::ComObject;
    return ProtoOf(c);
}

bool ComObject::IsOfType(Object* prototype) {
    for (IObject* p = GetBase(); p; p = p->GetBase())
        if (p == static_cast<IObject*>(prototype)) return true;
    return false;
}

StringView ComObject::Type() {
    if (typeNameKnown_) return typeName_;
    typeName_.clear();
    if (IsInterface() && bits_) {
        if (ITypeInfo* coclass = com::FindCoClass(unknown())) {
            typeName_ = com::TypeName(coclass);
            coclass->Release();
            if (typeName_.size() > kMaxTypeName) typeName_.resize(kMaxTypeName);
        }
    }
    if (typeName_.empty()) {
        typeName_ = u"ComValue";
        for (IObject* p = GetBase(); p; p = p->GetBase()) {
            Object* proto = AsObject(p);
            PropEntry* e = proto ? proto->FindOwn(u"__Class") : nullptr;
            if (e && !e->prop && e->value.IsString()) {
                typeName_ = String(e->value.text());
                break;
            }
        }
    }
    // Only a wrapper still waiting for its pointer (ComValue.Ptr) can change class.
    typeNameKnown_ = !(IsInterface() && !bits_);
    return typeName_;
}

void ComObject::ToVariant(VARIANT& out) const {
    VariantInit(&out);
    out.vt = vt_;
    std::memcpy(&out.llVal, &bits_, sizeof bits_);
}

ExecResult ComObject::Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                             int count) {
    if (IsLiveDispatch()) return InvokeServer(result, flags, name, params, count);
    Object* proto = AsObject(GetBase());
    if (!proto) return NotHandled;
    return proto->Invoke(result, flags | kInvokeNoNewProp, name, thisValue, params, count);
}

}  // namespace tdw
