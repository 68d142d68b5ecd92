#include "exec/core_routines.h"


#include "exec/call_callback.h"
#include "exec/errors.h"
#include "exec/on_error.h"
#include "exec/text_compare.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "lib/file_append.h"
#include "objects/func.h"
#include "objects/value_util.h"
#include "lib/thread_functions.h"

namespace tdw {

namespace {

// IsSet(var) and IsSetRef(ref): 0 for an unset plain variable, 1 otherwise.
void FnIsSet(ResultToken& r, Value** params, int, int) {
    Value& p = *params[0];
    Var* v = nullptr;
    if (p.IsVariable()) v = p.variable();
    else if (IObject* o = ObjectOf(p)) {
        if (VarRef* ref = AsVarRef(o)) v = &ref->var;
    }
    if (!v) {
        r.result = ThrowTypeError(u"variable reference", p);
        return;
    }
    Var* h = v->Resolve();
    r.value = Value(int64_t(h->type == VarType::Plain && h->IsUnset() ? 0 : 1));
}

struct CoreRow {
    const char16_t* en;
    const char16_t* zh;
    BuiltInRoutine routine;
};
// Rows the table leaves without a routine: the language core's own, and the application
// layer's thread and program functions.
const CoreRow kCore[] = {
    {u"OnError", u"在报错时", FnOnError},
    {u"IsSetRef", u"是否赋值地址", FnIsSet},
    {u"FileAppend", u"附加", FnFileAppend},
    {u"Exit", u"退出", lib::FnExit},
    {u"ExitApp", u"退出应用", lib::FnExitApp},
    {u"OnExit", u"在退出时", lib::FnOnExit},
    {u"OnClipboardChange", u"在剪贴板内容改变时", lib::FnOnExit},
    {u"Critical", u"霸体", lib::FnCritical},
    {u"ListLines", u"记录列表", lib::FnListLines},
    {u"ListVars", u"变量列表", lib::FnListVars},
    {u"ListHotkeys", u"热键列表", lib::FnListHotkeys},
    {u"KeyHistory", u"按键记录", lib::FnKeyHistory},
    {u"Persistent", u"持续运行", lib::FnPersistent},
    {u"Sleep", u"等待", lib::FnSleep},
    {u"Thread", u"线程", lib::FnThread},
    {u"Pause", u"暂停", lib::FnPause},
    {u"Suspend", u"挂起", lib::FnSuspend},
    {u"SetTimer", u"设置定时器", lib::FnSetTimer},
    {u"OnMessage", u"在收到消息时", lib::FnOnMessage},
    {u"Reload", u"重载", lib::FnReload},
    {u"Edit", u"编辑", lib::FnEdit},
};

}  // namespace

BuiltInRoutine CoreRoutineFor(StringView name) {
    for (const CoreRow& row : kCore)
        if (EqualsNoCase(name, StringView(row.en)) || name == StringView(row.zh)) return row.routine;
    return nullptr;
}

IObject* IsSetFunc() {
    static BuiltInFunc* f = new BuiltInFunc(u"IsSet", FnIsSet, 1, 1, 0);
    return f;
}

}  // namespace tdw
