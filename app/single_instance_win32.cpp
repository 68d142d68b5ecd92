// The single-instance policy: another running instance of the same script is recognised by
// its main window (class "Tindlewick", titled with the script's full path).
#include <windows.h>
#include "platform/dialog_timeout.h"

#include "app/app_hooks.h"
#include "app/runtime_messages.h"
#include "loader/script.h"
#include "platform/fs_wide.h"

namespace tdw::app {

namespace {

enum SingleInstanceMode { kOff = 0, kPrompt = 1, kForce = 2, kIgnore = 3 };

HWND FindOldInstance() {
    std::wstring title = platform::WideZ(g_script.fullPath);
    return FindWindowW(L"Tindlewick", title.c_str());
}

bool AskYesNo(const wchar_t* text) {
    std::wstring caption = platform::WideZ(g_script.name);
    return platform::MessageBoxForRuntime(nullptr, text, caption.c_str(), MB_YESNO | MB_SETFOREGROUND) == IDYES;
}

// Asks the old instance to exit and waits until its window is gone. False when the user
// gave up waiting.
bool AskToExit(HWND old, WPARAM request) {
    PostMessageW(old, kMsgCommNotify, request, 0);
    int sleeps = 0;
    while (IsWindow(old)) {
        Sleep(20);
        if (!IsWindow(old)) break;
        if (++sleeps >= 100) {
            if (!AskYesNo(L"无法关闭此脚本的先前实例。继续等待？")) return false;
            sleeps = 0;
        }
    }
    Sleep(100);
    return true;
}

}  // namespace

SingleInstanceOutcome CheckSingleInstance() {
    if (g_script.restarted) {
        if (HWND old = FindOldInstance())
            return AskToExit(old, kCommNotifyReload) ? SingleInstanceOutcome::kContinue : SingleInstanceOutcome::kFail;
        return SingleInstanceOutcome::kContinue;
    }
    int mode = g_script.singleInstance;
    if (mode == kOff || g_script.forced) return SingleInstanceOutcome::kContinue;
    HWND old = FindOldInstance();
    if (!old) return SingleInstanceOutcome::kContinue;
    if (mode == kIgnore) return SingleInstanceOutcome::kExitQuietly;
    if (mode == kPrompt &&
        !AskYesNo(L"此脚本的较旧实例已在运行。用此实例替换\n注意：为避免出现此消息，请参阅帮助文件中的#单例模式。"))
        return SingleInstanceOutcome::kExitQuietly;
    return AskToExit(old, kCommNotifyReplace) ? SingleInstanceOutcome::kContinue : SingleInstanceOutcome::kFail;
}

}  // namespace tdw::app
