// Raising script-level errors: an error object of the right class, routed by error_report.
#include "exec/errors.h"

#include <new>
#include <stdexcept>

#include "exec/memory_budget.h"

#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/thread_state.h"
#include "objects/iobject.h"
#include "objects/value_util.h"

namespace tdw {

ExecResult ThrowError(ErrorClass cls, StringView message, StringView extra) {
    ThreadRecord& t = CurrentThread();
    ExecResult r = ReportError(cls, message, extra, t.inBuiltIn ? ExecResult::AskContinue : ExecResult::Fail);
    // A script that chose to continue lets the failed call return an empty string; the caller
    // still sees Fail and the evaluator turns it into success (continueAfterError).
    (void)r;
    return ExecResult::Fail;
}

ExecResult ThrowOutOfMemory() {
    MemoryReserve reserve;
    try {
        return ThrowError(ErrorClass::MemoryError, u"Out of memory.");
    } catch (const std::bad_alloc&) {
        // Not even the error object could be made: the thread ends without one.
        return ExecResult::Fail;
    } catch (const std::length_error&) {
        return ExecResult::Fail;
    }
}

ExecResult ThrowTypeError(StringView expectedType, const Value& actual) {
    String type, text;
    DescribeForError(actual, type, text);
    String m = u"Expected a" + String(ArticleSuffix(expectedType)) + u" " + String(expectedType) + u" but got a" +
               String(ArticleSuffix(type)) + u" " + type + u".";
    return ThrowError(ErrorClass::TypeError, m, text);
}

ExecResult ThrowParamError(int paramIndex, const Value& actual) {
    String type, text;
    DescribeForError(actual, type, text);
    String m = u"Parameter #" + IntegerToString(paramIndex) + u" invalid.";
    // As the shared header says: a ValueError for a wrong value, a TypeError for an object or
    // a missing value.
    Value scratch;
    const Value& r = ResolveRef(actual, scratch);
    ErrorClass cls = (r.IsObject() || r.IsOmitted()) ? ErrorClass::TypeError : ErrorClass::ValueError;
    return ThrowError(cls, m, text.empty() ? type : text);
}

ExecResult ThrowMemberError(const Value& target, int invokeFlags, const char16_t* name) {
    bool call = (invokeFlags & kInvokeTypeMask) == 2;
    StringView n = name ? StringView(name) : (call ? StringView(u"Call") : StringView(u"__Item"));
    Value scratch;
    String type = ValueTypeName(ResolveRef(target, scratch));
    String m = u"This value of type \"" + type + u"\" has no " + (call ? u"method" : u"property") + u" named \"" +
               String(n) + u"\".";
    return ThrowError(call ? ErrorClass::MethodError : ErrorClass::PropertyError, m);
}

}  // namespace tdw
