// Member lookup along the prototype chain: the heart of every property access, method
// call and item access on an Object.
#include "exec/errors.h"
#include "objects/array.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
// Calls a meta-function with "this", the member name, an array of the member parameters and, for
// an assignment, the value. Setting with params {1, 5} passes the array [1] and the value 5.
ExecResult CallMetaFunction(ResultToken& result, IObject* meta, Value& thisValue, StringView name, bool isSet,
                            Value** params, int count, int memberParams) {
    Value metaFn = Value::FromObject(meta);
    Value nameValue(name);
    Value list = Value::AdoptObject(NewArrayFromValues(params, memberParams));
    Value* args[4] = {&thisValue, &nameValue, &list, isSet ? params[count - 1] : nullptr};
    return CallFunction(result, metaFn, args, isSet ? 4 : 3);
}
}  // namespace

// Works in two stages: the walk along the chain only decides which entry serves the access, and
// the code after it acts on that choice. NotHandled tells the caller that nothing here answered,
// so it can go on or raise its own error.
ExecResult Object::Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                          int count) {
    const int kind = flags & kInvokeTypeMask;
    if (!name) {
        name = kind == kInvokeCall ? u"Call" : u"__Item";
        // Marks an access without a name, which must not fall back to __Get, __Set or __Call when
        // the member is missing.
        flags |= kInvokeDefaultMember;
    }
    const StringView memberName(name);
    const bool isSet = kind == kInvokeSet;
    if (isSet && count < 1) return NotHandled;
    // The assigned value is the last of `params`, so it is not counted as a member parameter.
    const int memberParams = isSet ? count - 1 : count;

    bool foundAny = false;
    bool recordSeen = false;
    bool applyToResult = false;
    IObject* method = nullptr;          // call: the Call of a record
    IObject* accessor = nullptr;        // get/set: the getter or setter that serves the access
    IObject* rememberedGet = nullptr;   // call: a getter whose result is to be called
    IObject* rememberedCall = nullptr;  // get/set: a method, read as a value
    PropEntry* valueEntry = nullptr;
    Object* valueOwner = nullptr;
    size_t ownInsertPos = 0;

    for (Object* o = this; o; o = o->base_) {
        bool found;
        size_t idx = o->props_.Find(memberName, found);
        // Find reports where the name belongs even when it is absent, and a new own property is
        // inserted there later.
        if (o == this) ownInsertPos = idx;
        if (!found) continue;
        foundAny = true;
        PropEntry& e = o->props_.At(idx);
        if (!e.prop) {
            // A plain value cannot satisfy an assignment once a property was seen below it.
            if (isSet && recordSeen) continue;
            valueEntry = &e;
            valueOwner = o;
            break;
        }
        PropertyRecord& r = *e.prop;
        recordSeen = true;
        if (kind == kInvokeCall) {
            if (r.call) {
                method = r.call;
                break;
            }
            // The walk goes on after a getter, so a Call further up still wins. The nearest getter
            // is used only if no Call or plain value ends the walk with something better.
            if (!rememberedGet) rememberedGet = r.get;
            continue;
        }
        if (memberParams > 0 && r.paramCount == 0 && r.get) {
            // The property takes no parameters: get it, then index its value.
            applyToResult = true;
            // This applies to assignments too: for obj.prop[i] := v the getter supplies the
            // object, and the value is then stored in its item i.
            accessor = r.get;
            break;
        }
        // A record that lacks the needed accessor does not end the walk, so a setter on a base can
        // complete a getter defined lower down.
        if (IObject* acc = isSet ? r.set : r.get) {
            accessor = acc;
            break;
        }
        if (r.call && !rememberedCall) rememberedCall = r.call;
    }

    // One entry of this name anywhere on the chain, even one that cannot serve the access, keeps
    // the meta-functions out.
    if (!foundAny && !(flags & kInvokeDefaultMember)) {
        MetaName which = kind == kInvokeGet ? MetaName::Get : isSet ? MetaName::Set : MetaName::Call;
        if (IObject* meta = FindMetaMethod(which))
            return CallMetaFunction(result, meta, thisValue, memberName, isSet, params, count, memberParams);
    }

    if (accessor || (kind == kInvokeCall && !method && rememberedGet)) {
        IObject* fn = accessor ? accessor : rememberedGet;
        // When the getter's result is still to be indexed or called, the getter receives only
        // "this", and the parameters go to the second step.
        const bool direct = accessor && !applyToResult;
        Value fnValue = Value::FromObject(fn);
        ArgList args(count + 1);
        args.Push(&thisValue);
        if (direct) {
            // Setters expect the value before the member parameters, so params {i, v} become
            // {this, v, i}.
            if (isSet) args.Push(params[count - 1]);
            for (int i = 0; i < memberParams; ++i) args.Push(params[i]);
        }
        ExecResult r = fn->Invoke(result, kInvokeCall, nullptr, fnValue, args.data(), args.size());
        // Passing NotHandled on would look as if the property did not exist.
        if (r == NotHandled) return ThrowMemberError(fnValue, kInvokeCall, u"Call");
        if (direct || IsAbort(r)) return r;
        // The getter's value is taken out because `result` is used again by the second step.
        Value got = TakeResult(result);
        if (kind == kInvokeCall) return CallAsMethod(result, got, thisValue, params, count);
        return InvokeValueOrFail(result, got, kind, nullptr, params, count);
    }

    if (kind == kInvokeCall) {
        if (method) {
            Value fnValue = Value::FromObject(method);
            return CallAsMethod(result, fnValue, thisValue, params, count);
        }
        if (valueEntry) {
            // Works on a copy, since the called function may replace or remove this property.
            Value fnValue = valueEntry->value;
            return CallAsMethod(result, fnValue, thisValue, params, count);
        }
        return NotHandled;
    }

    if (memberParams == 0) {
        if (!isSet) {
            if (valueEntry) {
                result.value = valueEntry->value.IsOmitted() ? Value() : valueEntry->value;
                return ExecResult::Ok;
            }
            if (rememberedCall) {
                result.value = Value::FromObject(rememberedCall);
                return ExecResult::Ok;
            }
            return NotHandled;
        }
        // Reaching this point with a record means no setter was found on the whole chain.
        if (recordSeen) return ThrowError(ErrorClass::Error, u"Property is read-only.", memberName);
        if (flags & kInvokeNoNewProp) return NotHandled;
        Value v = Resolve(*params[count - 1]);
        // A value found on a base is left alone. The assignment creates an own property that hides
        // it, and only that insertion marks the object as touched.
        if (valueEntry && valueOwner == this) {
            valueEntry->value = std::move(v);
        } else {
            props_.InsertAt(ownInsertPos, memberName).value = std::move(v);
            Touch();
        }
        return ExecResult::Ok;
    }

    // With member parameters the property's value is the real target, so the parameters, including
    // any assigned value, are passed on to its default item.
    Value target;
    if (valueEntry) target = valueEntry->value.IsOmitted() ? Value() : valueEntry->value;
    else if (rememberedCall) target = Value::FromObject(rememberedCall);
    else if (isSet && recordSeen) return ThrowError(ErrorClass::Error, u"Property is read-only.", memberName);
    else return NotHandled;
    return InvokeValueOrFail(result, target, kind, nullptr, params, count);
}

}  // namespace tdw
