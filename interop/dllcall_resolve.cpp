#include "interop/dllcall_resolve.h"

#include <string>
#include "exec/errors.h"
#include "interop/dllcall_values.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::interop {

namespace {

// The name as given, then with "W" appended (the wide-character twin).
void* FindExport(HMODULE module, const std::string& name) {
    if (!module || name.empty()) return nullptr;
    if (FARPROC p = GetProcAddress(module, name.c_str())) return reinterpret_cast<void*>(p);
    std::string wide = name + 'W';
    return reinterpret_cast<void*>(GetProcAddress(module, wide.c_str()));
}

// The DLLs searched for a name without a module, fetched once and kept.
HMODULE StandardModule(int i) {
    static HMODULE modules[4];
    static bool fetched = false;
    if (!fetched) {
        const wchar_t* names[4] = {L"user32", L"kernel32", L"comctl32", L"gdi32"};
        for (int k = 0; k < 4; ++k) {
            modules[k] = GetModuleHandleW(names[k]);
            if (!modules[k]) modules[k] = LoadLibraryW(names[k]);
        }
        fetched = true;
    }
    return modules[i];
}

}  // namespace

ExecResult ObjectPtrProperty(IObject* obj, uintptr_t& out) {
    Value self = Value::FromObject(obj);
    ResultToken r;
    ExecResult code = InvokeValueOrFail(r, self, kInvokeGet, u"Ptr", nullptr, 0);
    if (code != ExecResult::Ok) return code;
    Value n;
    if (!ValueToNumber(r.value, n) || !n.IsInteger()) return ThrowTypeError(u"Integer", r.value);
    out = uintptr_t(n.integer());
    return ExecResult::Ok;
}

ExecResult ResolveDllFunction(const Value& fnArg, void*& address, LoadedModule& loaded) {
    Value fn = Resolve(fnArg);
    if (fn.IsInteger()) {
        address = reinterpret_cast<void*>(uintptr_t(fn.integer()));
        return ExecResult::Ok;
    }
    if (fn.IsObject()) {
        uintptr_t p = 0;
        TDW_TRY(ObjectPtrProperty(fn.object(), p));
        address = reinterpret_cast<void*>(p);
        return ExecResult::Ok;
    }
    if (!fn.IsString()) return ThrowParamError(1, fn);  // a float, or nothing at all
    StringView text = fn.text();
    size_t slash = text.rfind(u'\\');
    if (slash != StringView::npos) {
        std::wstring module(reinterpret_cast<const wchar_t*>(text.data()), slash);
        StringView name = text.substr(slash + 1);
        HMODULE m = GetModuleHandleW(module.c_str());
        if (!m) {
            m = LoadLibraryW(module.c_str());
            if (!m) return ThrowError(ErrorClass::Error, u"Failed to load DLL.", text.substr(0, slash));
            loaded.Hold(m);
        }
        address = FindExport(m, ToAnsi(name));
        if (!address) return ThrowError(ErrorClass::Error, u"Call to nonexistent function.", name);
        return ExecResult::Ok;
    }
    std::string name = ToAnsi(text);
    for (int i = 0; i < 4; ++i) {
        if ((address = FindExport(StandardModule(i), name))) return ExecResult::Ok;
    }
    return ThrowError(ErrorClass::Error, u"Call to nonexistent function.", text);
}

}  // namespace tdw::interop
