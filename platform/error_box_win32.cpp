#include <windows.h>

#include "platform/error_box.h"
#include "platform/dialog_timeout.h"
#include "platform/fs_wide.h"

namespace tdw::platform {

bool ShowErrorBox(StringView text, bool yesNo) {
    std::wstring t = WideZ(text);
    wchar_t title[MAX_PATH + 1];
    DWORD n = GetModuleFileNameW(nullptr, title, MAX_PATH);
    title[n < MAX_PATH ? n : 0] = 0;
    const wchar_t* name = title;
    for (const wchar_t* p = title; *p; ++p)
        if (*p == L'\\') name = p + 1;
    UINT flags = MB_TOPMOST | MB_SETFOREGROUND | (yesNo ? (MB_YESNO | MB_DEFBUTTON2) : MB_OK);
    return MessageBoxForRuntime(nullptr, t.c_str(), name, flags) == IDYES;
}

}  // namespace tdw::platform
