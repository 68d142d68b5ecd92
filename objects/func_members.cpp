// The members every function object shares, on Func.Prototype.
#include "objects/bound_func.h"
#include "objects/func.h"
#include "objects/value_util.h"

namespace tdw {

namespace {
enum FuncMember { kBind, kCall, kIsByRef, kIsOptional, kIsBuiltIn, kIsVariadic, kMaxParams, kMinParams, kName };

// The optional parameter number of IsByRef/IsOptional: 1..MaxParams (any when variadic).
ExecResult ParamNumber(Func* f, Value** params, int count, int64_t& n, bool& given) {
    given = count > 0 && !params[0]->IsOmitted();
    if (!given) return ExecResult::Ok;
    Value num;
    if (!ValueToNumber(*params[0], num)) return ThrowParamInvalid(1, *params[0]);
    n = ValueToInteger(num);
    if (n < 1 || (!f->isVariadic && n > f->maxParams)) return ThrowParamInvalid(1, *params[0]);
    return ExecResult::Ok;
}

ExecResult FuncMemberFn(IObject* self, ResultToken& result, int id, int, Value** params, int count) {
    auto* f = static_cast<Func*>(self);
    int64_t n = 0;
    bool given = false;
    switch (id) {
        case kBind: result.AdoptObject(NewBoundFunc(f, nullptr, params, count)); return ExecResult::Ok;
        case kCall: return f->Call(result, params, count);
        case kIsByRef:
            TDW_TRY(ParamNumber(f, params, count, n, given));
            if (given) {
                result.SetInt(f->ArgIsByRef(int(n - 1)) ? 1 : 0);
            } else {
                bool any = false;
                for (int i = 0; i < f->maxParams && !any; ++i) any = f->ArgIsByRef(i);
                result.SetInt(any ? 1 : 0);
            }
            return ExecResult::Ok;
        case kIsOptional:
            TDW_TRY(ParamNumber(f, params, count, n, given));
            if (given) result.SetInt(n > f->minParams ? 1 : 0);
            else result.SetInt(f->minParams != f->maxParams || f->isVariadic ? 1 : 0);
            return ExecResult::Ok;
        case kIsBuiltIn: result.SetInt(f->IsBuiltIn() ? 1 : 0); return ExecResult::Ok;
        case kIsVariadic: result.SetInt(f->isVariadic ? 1 : 0); return ExecResult::Ok;
        case kMaxParams: result.SetInt(f->maxParams); return ExecResult::Ok;
        case kMinParams: result.SetInt(f->minParams); return ExecResult::Ok;
        case kName: result.SetText(f->name); return ExecResult::Ok;
    }
    return NotHandled;
}

const MemberRow kFuncMembers[] = {
    {u"Bind", FuncMemberFn, kBind, kMemberMethod, 0, kAnyParamCount},
    {u"Call", FuncMemberFn, kCall, kMemberMethod, 0, kAnyParamCount},
    {u"IsByRef", FuncMemberFn, kIsByRef, kMemberMethod, 0, kAnyParamCount},
    {u"IsOptional", FuncMemberFn, kIsOptional, kMemberMethod, 0, kAnyParamCount},
    {u"IsBuiltIn", FuncMemberFn, kIsBuiltIn, kMemberReadOnly, 0, 0},
    {u"IsVariadic", FuncMemberFn, kIsVariadic, kMemberReadOnly, 0, 0},
    {u"MaxParams", FuncMemberFn, kMaxParams, kMemberReadOnly, 0, 0},
    {u"MinParams", FuncMemberFn, kMinParams, kMemberReadOnly, 0, 0},
    {u"Name", FuncMemberFn, kName, kMemberReadOnly, 0, 0},
};
}  // namespace

void DefineFuncMembers(Object* prototype) { DefineMembers(prototype, u"Func", kFuncMembers); }

}  // namespace tdw
