// The commands of the main window's menu and of the standard tray items, and the launch of
// the help file, the window analysis tool and the home page.
#include <windows.h>
#include "platform/dialog_timeout.h"
#include <shellapi.h>

#include "app/app_extensions.h"
#include "app/app_hooks.h"
#include "app/exit_sequence.h"
#include "app/interruption.h"
#include "app/main_window_win32.h"
#include "app/runtime_messages.h"
#include "app/thread_stack.h"
#include "loader/script.h"
#include "platform/fs_wide.h"
#include "resources/resource_ids.h"

namespace tdw::app {

namespace {

constexpr wchar_t kHomePage[] = L"https://tindlewick.org/";
constexpr wchar_t kHelpFile[] = L"Tindlewick.chm";
constexpr wchar_t kToolScript[] = L"Lookwell.tdw";

bool FileExists(const std::wstring& path) {
    DWORD attrs = GetFileAttributesW(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring InstallDir(REGSAM view) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tindlewick", 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return {};
    wchar_t buf[MAX_PATH * 2];
    DWORD size = sizeof buf - sizeof(wchar_t), type = 0;
    std::wstring dir;
    if (RegQueryValueExW(key, L"InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        buf[size / sizeof(wchar_t)] = 0;
        dir = buf;
    }
    RegCloseKey(key);
    while (!dir.empty() && dir.back() == L'\\') dir.pop_back();
    return dir;
}

std::wstring InstallDir() {
    std::wstring dir = InstallDir(KEY_WOW64_64KEY);
    return dir.empty() ? InstallDir(KEY_WOW64_32KEY) : dir;
}

void LaunchFailed(const wchar_t* name) {
    std::wstring text = L"Could not launch ";
    text += name;
    platform::MessageBoxForRuntime(MainWindow(), text.c_str(), platform::WideZ(g_script.name).c_str(), MB_OK);
}

bool RunProcess(std::wstring commandLine, const std::wstring& workingDir) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// Full paths only: the script's working directory is never changed.
void LaunchHelpFile(const wchar_t* name, bool isScript) {
    std::wstring path = platform::WideZ(g_script.directory) + L"\\" + name;
    std::wstring installDir;
    if (!FileExists(path)) {
        installDir = InstallDir();
        if (installDir.empty()) return;
        path = installDir + L"\\" + name;
        if (!FileExists(path)) return;
    }
    bool ok;
    if (isScript) {
        if (installDir.empty()) installDir = InstallDir();
        std::wstring runtime = installDir.empty() ? std::wstring() : installDir + L"\\Tindlewick.exe";
        ok = !runtime.empty() && FileExists(runtime) &&
             RunProcess(L"\"" + runtime + L"\" \"" + path + L"\"", platform::WideZ(g_script.directory));
    } else {
        ok = INT_PTR(ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
    }
    if (!ok) LaunchFailed(name);
}

void OpenHomePage() {
    if (INT_PTR(ShellExecuteW(nullptr, L"open", kHomePage, nullptr, nullptr, SW_SHOWNORMAL)) > 32) return;
    std::wstring text = L"无法打开网址 ";
    text += kHomePage;
    text += L" 在默认浏览器中.";
    platform::MessageBoxForRuntime(MainWindow(), text.c_str(), platform::WideZ(g_script.name).c_str(), MB_OK);
}

void ToggleSuspend() { SetHotkeysSuspended(!HotkeysSuspended()); }

}  // namespace

void ReloadScript() {
    wchar_t exe[32768];
    DWORD n = GetModuleFileNameW(nullptr, exe, 32768);
    bool ok = n > 0 && n < 32768 &&
              RunProcess(L"\"" + std::wstring(exe, n) + L"\" /restart", platform::WideZ(g_script.initialWorkingDir));
    if (!ok)
        platform::MessageBoxForRuntime(MainWindow(), L"The script could not be reloaded.", platform::WideZ(g_script.name).c_str(), MB_OK);
}

void TogglePauseOfCurrentThread() {
    ThreadControl& ctl = CurrentControl();
    SchedulerState& s = Scheduler();
    ctl.isPaused = !ctl.isPaused;
    if (ctl.isPaused) ++s.pausedThreadCount;
    else if (s.pausedThreadCount > 0) --s.pausedThreadCount;
    RefreshTrayIcon();
}

void RunMainCommand(unsigned id) {
    switch (id) {
        case 65300: ShowView(ViewKind::kWindow, false); return;
        case ID_FILE_EDITSCRIPT:
        case 65304: return;  // the script is compiled into the program
        case ID_HELP_USERMANUAL:
        case 65301: LaunchHelpFile(kHelpFile, false); return;
        case ID_FILE_WINDOWSPY:
        case 65302: LaunchHelpFile(kToolScript, true); return;
        case ID_FILE_RELOADSCRIPT:
        case 65303: ReloadScript(); return;
        case ID_FILE_SUSPEND:
        case 65305: ToggleSuspend(); return;
        case ID_FILE_PAUSE:
        case 65306: TogglePauseOfCurrentThread(); return;
        case ID_FILE_EXIT:
        case 65307: (void)ExitApp(ExitReason::kMenu, 0); return;
        case ID_VIEW_LINES: ShowView(ViewKind::kLines, false); return;
        case ID_VIEW_VARIABLES: ShowView(ViewKind::kVariables, false); return;
        case ID_VIEW_HOTKEYS: ShowView(ViewKind::kHotkeys, false); return;
        case ID_VIEW_KEYHISTORY: ShowView(ViewKind::kKeyHistory, false); return;
        case ID_VIEW_REFRESH: ShowView(ViewKind::kRefresh, false); return;
        case ID_HELP_WEBSITE: OpenHomePage(); return;
        default:
            if (Extensions().isScriptMenuItem && Extensions().isScriptMenuItem(id))
                PostMessageW(MainWindow(), kMsgMenuItem, 0, LPARAM(id));
            else
                DefWindowProcW(MainWindow(), WM_COMMAND, WPARAM(id), 0);
            return;
    }
}

}  // namespace tdw::app
