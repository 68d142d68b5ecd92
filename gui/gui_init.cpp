#include "gui/gui_init.h"
#include <windows.h>
#include <commctrl.h>
#include "app/app_extensions.h"
#include "app/persistence.h"
#include "gui/gui_classes.h"
#include "gui/gui_events.h"
#include "gui/gui_list.h"

namespace tdw::gui {

namespace {

bool LaunchGuiEvent(uintptr_t hwnd, uintptr_t wParam, intptr_t lParam) {
    return HandleGuiEventMessage(reinterpret_cast<HWND>(hwnd), WPARAM(wParam), LPARAM(lParam));
}

bool GuiKeyboardMessage(void* msg) { return TranslateGuiKeyboardMessage(static_cast<MSG*>(msg)); }

}  // namespace

void InitGuiSubsystem() {
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_LINK_CLASS | ICC_STANDARD_CLASSES |
                ICC_TAB_CLASSES;
    InitCommonControlsEx(&icc);
    InitGuiClasses();
    app::Extensions().launchGuiEvent = LaunchGuiEvent;
    app::Extensions().guiKeyboardMessage = GuiKeyboardMessage;
    app::AddKeepAliveReason(AnyGuiVisible);
}

}  // namespace tdw::gui
