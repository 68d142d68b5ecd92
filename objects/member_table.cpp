/*
 * Turns constant rows into native methods or accessors on a prototype. The functions built from
 * one row share its native function and id, and the call kind tells them which role they play.
 */
#include "objects/member_table.h"
#include "objects/func.h"

namespace tdw {

namespace {
// `hidden` counts the leading arguments a row leaves out: 1 for "this", 2 for a setter's "this"
// and value. A setter row of 0 to 1 becomes 2 to 3.
void SetCounts(BuiltInMethod* m, int minParams, int maxParams, int hidden) {
    m->minParams = minParams + hidden;
    m->isVariadic = maxParams == kAnyParamCount;
    m->maxParams = maxParams + hidden;
}
}  // namespace

void DefineMembers(Object* prototype, StringView className, const MemberRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const MemberRow& row = rows[i];
        String fullName = String(className) + u".Prototype." + row.name;
        if (row.kind == kMemberMethod) {
            auto* m = new BuiltInMethod(fullName, row.fn, prototype, row.id, kCallMethod);
            SetCounts(m, row.minParams, row.maxParams, 1);
            prototype->DefineMethod(row.name, m);
            m->Release();
            continue;
        }
        PropertyRecord& record = prototype->DefineOwnProperty(row.name);
        record.paramCount = row.maxParams;
        auto* getter = new BuiltInMethod(fullName + u".Get", row.fn, prototype, row.id, kCallGetter);
        SetCounts(getter, row.minParams, row.maxParams, 1);
        PropertyRecord::Assign(record.get, getter);
        getter->Release();
        if (row.kind == kMemberReadWrite) {
            auto* setter = new BuiltInMethod(fullName + u".Set", row.fn, prototype, row.id, kCallSetter);
            SetCounts(setter, row.minParams, row.maxParams, 2);
            PropertyRecord::Assign(record.set, setter);
            setter->Release();
        }
    }
    // An empty table leaves the prototype unmarked, so CanSetBase does not treat it as a native
    // root.
    if (count) prototype->AddFlags(kObjNativeRoot);
}

}  // namespace tdw
