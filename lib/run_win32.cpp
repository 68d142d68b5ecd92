// Launching on Windows: CreateProcess, CreateProcessWithLogonW for RunAs, and
// ShellExecuteEx for documents, URLs and verbs.
#include <windows.h>
#include <shellapi.h>
#include <string>
#include "app/message_pump.h"
#include "lib/run_credentials.h"
#include "lib/run_platform.h"

namespace tdw::lib::run {

namespace {

std::wstring Wide(StringView s) { return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size()); }
const wchar_t* WideOrNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

WORD ShowCommand(ShowMode show) {
    switch (show) {
        case ShowMode::Min: return SW_SHOWMINNOACTIVE;
        case ShowMode::Max: return SW_SHOWMAXIMIZED;
        case ShowMode::Hide: return SW_HIDE;
        case ShowMode::Normal: break;
    }
    return SW_SHOWNORMAL;
}

// A mutable, wiped-after-use wide copy (the logon call may write into its command line).
struct WideBuffer {
    std::wstring text;
    explicit WideBuffer(StringView s) : text(Wide(s)) {}
    ~WideBuffer() {
        volatile wchar_t* p = text.data();
        for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
    }
};

// "scheme:..." with a scheme of two or more characters (one letter is a drive).
bool LooksLikeUrl(StringView s) {
    size_t i = 0;
    while (i < s.size() && (iswalnum(s[i]) || s[i] == u'+' || s[i] == u'-' || s[i] == u'.')) ++i;
    return i >= 2 && i < s.size() && s[i] == u':';
}

// The shell opens no file name longer than a path may be, nor a URL longer than the
// system's URL limit; such targets fail here instead of reaching it (some shells
// overrun their buffers on them).
bool TooLongForShell(StringView file) {
    constexpr size_t kMaxUrl = 2083;
    return file.size() > (LooksLikeUrl(file) ? kMaxUrl : size_t(MAX_PATH - 1));
}

}  // namespace

bool Available() { return true; }

bool CreateProcessLaunch(StringView commandLine, StringView workingDir, ShowMode show, const Credentials* logon,
                         Started& out, uint32_t& error) {
    WideBuffer cmd(commandLine);
    std::wstring dir = Wide(workingDir);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = ShowCommand(show);
    PROCESS_INFORMATION pi{};
    BOOL ok;
    if (logon) {
        WideBuffer user(logon->user.View()), password(logon->password.View()), domain(logon->domain.View());
        ok = CreateProcessWithLogonW(user.text.c_str(), domain.text.c_str(), password.text.c_str(), LOGON_WITH_PROFILE,
                                     nullptr, cmd.text.data(), 0, nullptr, WideOrNull(dir), &si, &pi);
    } else {
        ok = CreateProcessW(nullptr, cmd.text.data(), nullptr, nullptr, FALSE, 0, nullptr, WideOrNull(dir), &si, &pi);
    }
    if (!ok) {
        error = GetLastError();
        return false;
    }
    CloseHandle(pi.hThread);
    out.process = uintptr_t(pi.hProcess);
    out.processId = pi.dwProcessId;
    return true;
}

bool ShellLaunch(StringView file, StringView parameters, StringView workingDir, StringView verb, ShowMode show,
                 Started& out, uint32_t& error) {
    if (TooLongForShell(file)) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    std::wstring wfile = Wide(file), wparams = Wide(parameters), wdir = Wide(workingDir), wverb = Wide(verb);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    // The properties sheet needs the item-list invocation.
    if (_wcsicmp(wverb.c_str(), L"properties") == 0) info.fMask |= SEE_MASK_INVOKEIDLIST;
    info.lpVerb = WideOrNull(wverb);
    info.lpFile = wfile.c_str();
    info.lpParameters = WideOrNull(wparams);
    info.lpDirectory = WideOrNull(wdir);
    info.nShow = ShowCommand(show);
    if (!ShellExecuteExW(&info)) {
        error = GetLastError();
        if (error == 0) error = ERROR_FILE_NOT_FOUND;  // failed without saying why
        return false;
    }
    out.process = uintptr_t(info.hProcess);
    out.processId = info.hProcess ? GetProcessId(info.hProcess) : 0;
    return true;
}

void CloseProcess(uintptr_t process) {
    if (process) CloseHandle(HANDLE(process));
}

bool IsExistingFile(StringView path) {
    std::wstring w = Wide(path);
    DWORD attr = GetFileAttributesW(w.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

String CurrentDirectory() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buf(n, L'\0');
    n = GetCurrentDirectoryW(n, buf.data());
    return String(reinterpret_cast<const char16_t*>(buf.data()), n);
}

bool SetCurrentDirectoryTo(StringView dir) {
    std::wstring w = Wide(dir);
    return SetCurrentDirectoryW(w.c_str()) != 0;
}

uint32_t WaitForProcess(uintptr_t process) {
    HANDLE h = HANDLE(process);
    // Events keep running while the process does: the pump takes whatever arrives.
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, 50, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0 || r == WAIT_FAILED) break;
        app::Pump(-1, app::PumpMode::kReturn);
    }
    DWORD code = 0;
    GetExitCodeProcess(h, &code);
    return code;
}

String ErrorText(uint32_t code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    String out;
    if (n && text) out.assign(reinterpret_cast<const char16_t*>(text), n);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == u'\n' || out.back() == u'\r')) out.pop_back();
    return out;
}

}  // namespace tdw::lib::run
