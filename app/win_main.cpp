// The Windows entry point: reads the embedded script resource and the command line, then
// hands over to the shared start-up sequence.
#include <windows.h>
#include <shellapi.h>
#include <string>
#include "app/startup.h"

namespace {

constexpr DWORD kPathBuffer = 32768;

std::optional<std::string_view> EmbeddedScript() {
    HRSRC res = FindResourceW(nullptr, L">TINDLEWICK SCRIPT<", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!res) return std::nullopt;
    DWORD size = SizeofResource(nullptr, res);
    HGLOBAL handle = LoadResource(nullptr, res);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data || size == 0) return std::nullopt;
    return std::string_view(static_cast<const char*>(data), size);
}

tdw::String FromWide(const wchar_t* s, size_t n) { return tdw::String(reinterpret_cast<const char16_t*>(s), n); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    // Touching an empty drive must never raise a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    tdw::StartupInfo info;
    std::wstring buf(kPathBuffer, L'\0');
    DWORD n = GetCurrentDirectoryW(kPathBuffer, buf.data());
    info.initialWorkingDir = FromWide(buf.data(), n < kPathBuffer ? n : 0);

    n = GetModuleFileNameW(nullptr, buf.data(), kPathBuffer);
    if (n == 0 || n >= kPathBuffer) return 2;  // a name that fills the buffer is a start-up failure
    info.exePath = FromWide(buf.data(), n);

    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) info.words.push_back(FromWide(argv[i], wcslen(argv[i])));
    if (argv) LocalFree(argv);

    return tdw::RunScript(EmbeddedScript(), info);
}
