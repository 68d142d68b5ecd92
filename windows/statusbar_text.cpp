// StatusBarGetText and StatusBarWait: reading a status bar's parts, also from another
// process, through a buffer committed in the status bar's process.
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "app/message_pump.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "platform/fs_wide.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "windows/control_messages.h"
#include "windows/remote_memory.h"
#include "windows/title_match.h"
#include "windows/wait_loop.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
constexpr UINT kStatusBarTimeout = 2000;
constexpr size_t kBufferBytes = 64 * 1024;

// The window's status bar, or null after raising the error.
HWND FindStatusBar(ResultToken& result, Value** p, int count, int titleAt, int textAt, int exTitleAt, int exTextAt,
                   HWND& window) {
    WindowParams wp;
    if (ReadWindowParams(p, count, titleAt, textAt, exTitleAt, exTextAt, wp) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return nullptr;
    }
    if (!FindTargetWindow(result, wp, window)) return nullptr;
    HWND bar = nullptr;
    if (FindControlIn(window, u"msctls_statusbar321", bar) != ExecResult::Ok) {
        result.result = ExecResult::Fail;
        return nullptr;
    }
    if (!bar) lib::RaiseError(result, ErrorClass::TargetError, u"No StatusBar.");
    return bar;
}

int PartArg(Value** p, int count, int index) {
    if (lib::ArgOmitted(p, count, index)) return 1;
    int64_t n = ValueToInteger(Resolve(*p[index]));
    return n < 1 ? 1 : n > 0x7FFFFFFF ? 0x7FFFFFFF : int(n);
}

// Checks that the bar has the part; raises the parameter error naming `partParam`.
bool CheckPart(ResultToken& result, HWND bar, int part, Value** p, int count, int partParam) {
    DWORD_PTR parts = 0;
    if (!SendToControl(bar, SB_GETPARTS, 0, 0, parts, kStatusBarTimeout)) {
        RaiseLastOSError(result);
        return false;
    }
    if (DWORD_PTR(part) > parts) {
        Value v = lib::ArgOmitted(p, count, partParam - 1) ? Value(int64_t(part)) : Resolve(*p[partParam - 1]);
        lib::RaiseParamError(result, partParam, v);
        return false;
    }
    return true;
}

// One reading of the part's text; empty when it cannot be had.
String ReadPart(HWND bar, RemoteBuffer& buffer, int part) {
    DWORD_PTR answer = 0;
    if (!SendToControl(bar, SB_GETTEXTLENGTHW, WPARAM(part - 1), 0, answer, kStatusBarTimeout)) return String();
    size_t length = LOWORD(answer);
    if (length > 0x7FFF) return String();
    if (!SendToControl(bar, SB_GETTEXTW, WPARAM(part - 1), LPARAM(buffer.Address()), answer, kStatusBarTimeout))
        return String();
    std::vector<wchar_t> chars(length + 1);
    if (!buffer.Read(0, chars.data(), length * 2 + 2)) return String();
    return platform::FromWide(chars.data(), length);
}
}  // namespace

void FnStatusBarGetText(ResultToken& result, Value** p, int count, int) {
    HWND window;
    HWND bar = FindStatusBar(result, p, count, 1, 2, 3, 4, window);
    if (!bar) return;
    int part = PartArg(p, count, 0);
    if (!CheckPart(result, bar, part, p, count, 1)) return;
    RemoteBuffer buffer(bar, kBufferBytes);
    if (!buffer.ok()) return RaiseLastOSError(result);
    result.SetText(ReadPart(bar, buffer, part));
}

void FnStatusBarWait(ResultToken& result, Value** p, int count, int) {
    String barText;
    if (!StrArg(result, p, count, 0, barText)) return;
    if (barText.size() > 4095) barText.resize(4095);
    HWND window;
    HWND bar = FindStatusBar(result, p, count, 3, 4, 6, 7, window);
    if (!bar) return;
    int part = PartArg(p, count, 2);
    if (!CheckPart(result, bar, part, p, count, 3)) return;
    int64_t interval = lib::ArgOmitted(p, count, 5) ? 50 : ValueToInteger(Resolve(*p[5]));
    if (interval <= 0) interval = 50;
    RemoteBuffer buffer(bar, kBufferBytes);
    if (!buffer.ok()) return RaiseLastOSError(result);
    int64_t timeoutMs = TimeoutMsArg(p, count, 1);
    ULONGLONG start = GetTickCount64();
    int mode = CurrentThread().settings.titleMatchMode;
    for (;;) {
        String text = ReadPart(bar, buffer, part);
        bool match = barText.empty();
        if (!match && TextMatchesByMode(text, barText, mode, match) != ExecResult::Ok)
            return lib::Raise(result, ExecResult::Fail);
        if (match) return result.SetInt(1);
        if (!IsWindow(window) || !IsWindow(bar)) return result.SetInt(0);
        if (timeoutMs >= 0 && timeoutMs - int64_t(GetTickCount64() - start) <= 5) return result.SetInt(0);
        app::Pump(int(interval), app::PumpMode::kReturn);
    }
}

}  // namespace tdw::windows
