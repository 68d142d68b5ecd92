#include "gui/member_args.h"
#include "objects/runtime_hooks.h"

namespace tdw::gui {

bool ArgInt(Value** p, int count, int i, int64_t dflt, int64_t& out) {
    Value v = ArgValue(p, count, i);
    if (v.IsOmitted()) {
        out = dflt;
        return true;
    }
    Value n;
    if (!ValueToNumber(v, n)) {
        (void)ThrowParamRequires(i + 1, u"Number", v);
        return false;
    }
    out = n.IsInteger() ? n.integer() : int64_t(n.flt());
    return true;
}

ExecResult StoreOutput(Value** p, int count, int i, const Value& v) {
    if (i >= count || p[i]->IsOmitted()) return ExecResult::Ok;
    auto assign = RuntimeHooks().assignReference;
    if (!assign) return ExecResult::Ok;
    return assign(*p[i], v);
}

}  // namespace tdw::gui
