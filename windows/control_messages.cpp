#include "windows/control_messages.h"

namespace tdw::windows {

bool SendToControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer, UINT timeoutMs) {
    answer = 0;
    return SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &answer) != 0;
}

LRESULT AskControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT failed) {
    DWORD_PTR answer;
    return SendToControl(hwnd, msg, wParam, lParam, answer) ? LRESULT(answer) : failed;
}

AttachedInput::AttachedInput(HWND hwnd)
    : self_(GetCurrentThreadId()), other_(GetWindowThreadProcessId(hwnd, nullptr)), attached_(false) {
    if (other_ && other_ != self_) attached_ = AttachThreadInput(self_, other_, TRUE) != 0;
}

AttachedInput::~AttachedInput() {
    if (attached_) AttachThreadInput(self_, other_, FALSE);
}

}  // namespace tdw::windows
