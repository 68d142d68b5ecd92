#include <windows.h>
#include <shlobj.h>

#include "exec/builtin_vars_system.h"
#include "exec/errors.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "platform/fs_wide.h"

namespace tdw {

namespace {

String Folder(int csidl) {
    wchar_t buf[MAX_PATH];
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf) != S_OK) return String();
    return platform::FromWide(buf, wcslen(buf));
}

String LocaleText(const wchar_t* picture) {
    wchar_t buf[128];
    int n = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, picture, buf, 128, nullptr);
    return n > 0 ? platform::FromWide(buf, size_t(n - 1)) : String();
}

struct FolderRow {
    const char* name;
    int csidl;
};
const FolderRow kFolders[] = {
    {"AppData", CSIDL_APPDATA},
    {"AppDataCommon", CSIDL_COMMON_APPDATA},
    {"Desktop", CSIDL_DESKTOPDIRECTORY},
    {"DesktopCommon", CSIDL_COMMON_DESKTOPDIRECTORY},
    {"MyDocuments", CSIDL_PERSONAL},
    {"ProgramFiles", CSIDL_PROGRAM_FILES},
    {"Programs", CSIDL_PROGRAMS},
    {"ProgramsCommon", CSIDL_COMMON_PROGRAMS},
    {"StartMenu", CSIDL_STARTMENU},
    {"StartMenuCommon", CSIDL_COMMON_STARTMENU},
    {"Startup", CSIDL_STARTUP},
    {"StartupCommon", CSIDL_COMMON_STARTUP},
};

}  // namespace

void SystemBuiltInVar(ResultToken& r, StringView name) {
    StringView en = EnglishVarName(name);
    for (const FolderRow& f : kFolders)
        if (EqualsNoCase(en, f.name)) {
            r.value = Value(Folder(f.csidl));
            return;
        }
    wchar_t buf[MAX_PATH + 2];
    if (EqualsNoCase(en, "Temp")) {
        DWORD n = GetTempPathW(MAX_PATH + 1, buf);
        if (n > 0 && buf[n - 1] == L'\\') --n;
        r.value = Value(platform::FromWide(buf, n));
        return;
    }
    if (EqualsNoCase(en, "WinDir")) {
        UINT n = GetSystemWindowsDirectoryW(buf, MAX_PATH);
        r.value = Value(platform::FromWide(buf, n));
        return;
    }
    if (EqualsNoCase(en, "ComputerName")) {
        DWORD n = MAX_PATH;
        if (!GetComputerNameW(buf, &n)) n = 0;
        r.value = Value(platform::FromWide(buf, n));
        return;
    }
    if (EqualsNoCase(en, "UserName")) {
        DWORD n = MAX_PATH;
        if (!GetUserNameW(buf, &n) || n == 0) n = 1;
        r.value = Value(platform::FromWide(buf, n - 1));
        return;
    }
    if (EqualsNoCase(en, "ComSpec")) {
        DWORD n = GetEnvironmentVariableW(L"ComSpec", buf, MAX_PATH);
        r.value = Value(platform::FromWide(buf, n < MAX_PATH ? n : 0));
        return;
    }
    if (EqualsNoCase(en, "ScreenWidth")) { r.value = Value(int64_t(GetSystemMetrics(SM_CXSCREEN))); return; }
    if (EqualsNoCase(en, "ScreenHeight")) { r.value = Value(int64_t(GetSystemMetrics(SM_CYSCREEN))); return; }
    if (EqualsNoCase(en, "ScreenDPI")) {
        HDC dc = GetDC(nullptr);
        int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
        r.value = Value(int64_t(dpi));
        return;
    }
    if (EqualsNoCase(en, "Is64bitOS")) {
        BOOL wow = FALSE;
        IsWow64Process(GetCurrentProcess(), &wow);
        r.value = Value(int64_t(wow ? 1 : 0));
        return;
    }
    if (EqualsNoCase(en, "IsAdmin")) { r.value = Value(int64_t(IsUserAnAdmin() ? 1 : 0)); return; }
    if (EqualsNoCase(en, "Language")) {
        static const char16_t kHex[] = u"0123456789ABCDEF";
        LANGID id = GetSystemDefaultUILanguage();
        char16_t t[5] = {kHex[(id >> 12) & 15], kHex[(id >> 8) & 15], kHex[(id >> 4) & 15], kHex[id & 15], 0};
        r.value = Value(StringView(t, 4));
        return;
    }
    if (EqualsNoCase(en, "DDD")) { r.value = Value(LocaleText(L"ddd")); return; }
    if (EqualsNoCase(en, "DDDD")) { r.value = Value(LocaleText(L"dddd")); return; }
    if (EqualsNoCase(en, "MMM")) { r.value = Value(LocaleText(L"MMM")); return; }
    if (EqualsNoCase(en, "MMMM")) { r.value = Value(LocaleText(L"MMMM")); return; }
    if (EqualsNoCase(en, "OSVersion")) {
        OSVERSIONINFOW vi;
        vi.dwOSVersionInfoSize = sizeof(vi);
        typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
        auto fn = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion"));
        if (!fn || fn(&vi) != 0) vi.dwMajorVersion = vi.dwMinorVersion = vi.dwBuildNumber = 0;
        r.value = Value(IntegerToString(vi.dwMajorVersion) + u"." + IntegerToString(vi.dwMinorVersion) + u"." +
                        IntegerToString(vi.dwBuildNumber));
        return;
    }
    if (EqualsNoCase(en, "TimeIdle") || EqualsNoCase(en, "TimeIdlePhysical") || EqualsNoCase(en, "TimeIdleKeyboard") ||
        EqualsNoCase(en, "TimeIdleMouse")) {
        LASTINPUTINFO li;
        li.cbSize = sizeof(li);
        if (!GetLastInputInfo(&li)) {
            r.value = Value();
            return;
        }
        r.value = Value(int64_t(GetTickCount() - li.dwTime));
        return;
    }
    if (EqualsNoCase(en, "TdwPath")) {
        // The default registry view first, then the 64-bit view.
        String dir;
        for (REGSAM view : {REGSAM(0), REGSAM(KEY_WOW64_64KEY)}) {
            HKEY key;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tindlewick", 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
                continue;
            wchar_t val[MAX_PATH + 1];
            DWORD size = sizeof(val) - sizeof(wchar_t), type = 0;
            LONG rc = RegQueryValueExW(key, L"InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(val), &size);
            RegCloseKey(key);
            if (rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
                val[size / sizeof(wchar_t)] = 0;
                dir = platform::FromWide(val, wcslen(val));
                break;
            }
        }
        r.value = dir.empty() ? Value() : Value(dir + u"\\Tindlewick.exe");
        return;
    }
    if (EqualsNoCase(en, "IconHidden")) { r.value = Value(int64_t(0)); return; }
    if (EqualsNoCase(en, "IconTip")) { r.value = Value(); return; }
    r.result = ThrowError(ErrorClass::Error, u"This variable is not available in this build.", name);
}

}  // namespace tdw
