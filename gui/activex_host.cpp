#include "gui/activex_host.h"
#include <windows.h>
#include <ole2.h>
#include "gui/gui_type.h"

namespace tdw::gui {

namespace {

using AxWinInitFn = BOOL(WINAPI*)();
using AxCreateControlFn = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**);
using AxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

struct AtlFunctions {
    AxCreateControlFn create = nullptr;
    AxGetControlFn get = nullptr;
    bool ready = false;
};

AtlFunctions& Atl() {
    static AtlFunctions fns = [] {
        AtlFunctions f;
        wchar_t path[MAX_PATH];
        UINT n = GetSystemDirectoryW(path, MAX_PATH);
        if (n == 0 || n + 10 >= MAX_PATH) return f;
        lstrcatW(path, L"\\atl.dll");
        HMODULE m = LoadLibraryW(path);
        if (!m) return f;
        auto init = reinterpret_cast<AxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(m, "AtlAxWinInit")));
        f.create = reinterpret_cast<AxCreateControlFn>(reinterpret_cast<void*>(GetProcAddress(m, "AtlAxCreateControl")));
        f.get = reinterpret_cast<AxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(m, "AtlAxGetControl")));
        f.ready = init && f.create && f.get && init();
        return f;
    }();
    return fns;
}

}  // namespace

bool EnsureActiveXHost() {
    OleInitialize(nullptr);  // the container needs OLE on this thread; repeated calls are harmless
    return Atl().ready;
}

bool CreateActiveXObject(GuiControlType* ctrl, StringView name) {
    if (!Atl().ready || name.empty()) return false;
    String n(name);
    IUnknown* unk = nullptr;
    HRESULT hr = Atl().create(reinterpret_cast<LPCOLESTR>(n.c_str()), ctrl->hwnd, nullptr, &unk);
    if (unk) unk->Release();
    return SUCCEEDED(hr);
}

IDispatch* ActiveXDispatch(GuiControlType* ctrl) {
    if (!Atl().ready || !ctrl->hwnd) return nullptr;
    IUnknown* unk = nullptr;
    if (FAILED(Atl().get(ctrl->hwnd, &unk)) || !unk) return nullptr;
    IDispatch* disp = nullptr;
    unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp));
    unk->Release();
    return disp;
}

}  // namespace tdw::gui
