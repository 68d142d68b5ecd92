#include <windows.h>
#include "objects/error_objects.h"

namespace tdw {

String SystemErrorText(uint32_t code) {
    wchar_t buf[1024];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf,
                             sizeof(buf) / sizeof(buf[0]), nullptr);
    while (n > 0 && (buf[n - 1] == L'\n' || buf[n - 1] == L'\r')) --n;
    String text;
    text.reserve(n);
    for (DWORD i = 0; i < n; ++i) text.push_back(char16_t(buf[i]));
    return text;
}

}  // namespace tdw
