// Finding the code that DllCall calls: an address, an object's Ptr, or a function named by
// text ("Func" in the standard DLLs, or "dll\Func").
#pragma once
#include <windows.h>
#include "exec/value.h"

namespace tdw::interop {

// A module the call loaded itself; freed when the call is over.
class LoadedModule {
public:
    LoadedModule() = default;
    ~LoadedModule() {
        if (module_) FreeLibrary(module_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    void Hold(HMODULE m) { module_ = m; }

private:
    HMODULE module_ = nullptr;
};

// Resolves DllCall's first parameter to a code address. Raises the error ("Parameter #1
// invalid.", "Failed to load DLL.", "Call to nonexistent function.") and returns it
// otherwise.
ExecResult ResolveDllFunction(const Value& fn, void*& address, LoadedModule& loaded);

// Reads an object's Ptr property as an address; raises the error for a value that is not
// an integer.
ExecResult ObjectPtrProperty(IObject* obj, uintptr_t& out);

}  // namespace tdw::interop
