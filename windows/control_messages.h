// Sending messages to controls that may belong to another, possibly hung, process.
#pragma once
#include <windows.h>

namespace tdw::windows {

inline constexpr UINT kControlMessageTimeout = 5000;

// SendMessageTimeoutW with SMTO_ABORTIFHUNG; false when it failed or timed out.
bool SendToControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer,
                   UINT timeoutMs = kControlMessageTimeout);
// The answer, or `failed` when the message could not be delivered.
LRESULT AskControl(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT failed = -1);

// Runs with this thread's input attached to the control's thread (focus and clicks work
// only within one input state).
class AttachedInput {
public:
    explicit AttachedInput(HWND hwnd);
    ~AttachedInput();
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;

private:
    DWORD self_, other_;
    bool attached_;
};

}  // namespace tdw::windows
