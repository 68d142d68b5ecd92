// ComObjConnect: attaching a wrapper's event sink and choosing where its events go.
#include "exec/errors.h"
#include "interop/com_error.h"
#include "interop/com_event.h"
#include "interop/com_functions.h"
#include "interop/com_object.h"
#include "interop/com_text.h"
#include "interop/com_typeinfo.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

void Done(ResultToken& result, ExecResult r) {
    if (r != ExecResult::Ok) result.result = r;
}

// The sink for the source's default event interface, made on first use.
HRESULT EnsureSink(ComObject* w) {
    if (w->eventSink) return S_OK;
    com::ComRef<ITypeInfo> coclass(com::FindCoClass(w->unknown()));
    if (!coclass) return E_NOINTERFACE;
    IID iid;
    ITypeInfo* events = com::DefaultEventInterface(coclass.get(), iid);
    if (!events) return E_NOINTERFACE;
    w->eventSink = new ComEvent(w, events, iid);
    return S_OK;
}

}  // namespace

void BuiltIn_ComObjConnect(ResultToken& result, Value** params, int count, int) {
    ComObject* w = AsComObject(*params[0]);
    if (!w || !w->IsInterface() || !w->bits()) return Done(result, com::ComError(HRESULT(-1), result));
    Value target = count > 1 ? Resolve(*params[1]) : Value::Omitted();
    if (!target.IsObject() && !target.IsOmitted() && ValueText(target).size() > ComEvent::kMaxPrefix)
        return Done(result, ThrowParamError(2, target));
    HRESULT hr = EnsureSink(w);
    if (FAILED(hr)) return Done(result, com::ComError(hr, result));
    ComEvent* sink = w->eventSink;
    if (target.IsOmitted()) {
        sink->Disconnect();
        sink->SetHandler(nullptr);
        sink->SetPrefix(StringView());
        return result.SetEmpty();
    }
    hr = sink->Connect();
    if (FAILED(hr)) return Done(result, com::ComError(hr, result));
    if (target.IsObject()) {
        sink->SetHandler(target.object());
        sink->SetPrefix(StringView());
    } else {
        sink->SetHandler(nullptr);
        sink->SetPrefix(ValueText(target));
    }
    result.SetEmpty();
}

}  // namespace tdw
