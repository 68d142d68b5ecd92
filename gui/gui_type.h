// The Gui object (GuiType) and the control object (GuiControlType): the native layouts
// behind the script classes Gui and Gui.Control.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <optional>
#include <vector>
#include "gui/control_types_parse.h"
#include "gui/gui_handlers.h"
#include "gui/position_parse.h"
#include "objects/object.h"

namespace tdw::gui {

class GuiType;

inline constexpr int kControlIdOffset = 3;      // control i has dialog ID i + 3
inline constexpr int kGuiPseudoIndex = 11000;   // the Gui itself in queued events
inline constexpr int kMaxControls = 11000;
inline constexpr int kMaxTabControls = 255;
inline constexpr int kMaxListViewColumns = 200;
inline constexpr int kUnsetSize = INT_MIN;      // MinSize/MaxSize: no limit
inline constexpr int kSizeAtFirstShow = INT_MIN + 1;

enum class SortType : uint8_t { Text, Integer, Float };
enum class SortCase : uint8_t { Off, On, Locale, Logical };

struct LvColumn {
    SortType type = SortType::Text;
    SortCase caseMode = SortCase::Off;
    bool noSort = false, uni = false, desc = false;
};

class GuiControlType : public Object {
public:
    GuiControlType(GuiType* gui, CtrlType type, Object* prototype);
    ~GuiControlType() override;

    GuiType* gui;  // weak: the Gui owns its controls; null once the Gui is gone
    HWND hwnd = nullptr;
    CtrlType type;
    int index = 0;
    String name;
    bool hasName = false;
    HandlerList handlers;
    bool altSubmit = false;
    bool invert = false;                 // Slider
    std::optional<COLORREF> textColour, backColour;
    bool backTrans = false;
    HBRUSH backBrush = nullptr;
    int tabControl = -1, tabPage = -1;   // the tab page it belongs to
    bool storedEnabled = true;           // on a hidden tab page
    int tabIndex = -1;                   // for a tab control: its number among the Gui's tabs
    bool suppressEvents = false;         // while the script itself changes items
    // List view
    std::vector<LvColumn> columns;
    int sortColumn = -1;
    bool sortDescending = false;
    bool noSortClicks = false;
    int reserveCount = 0;
    LPARAM nextItemParam = 1;
    // Status bar part icons (owned)
    std::vector<HICON> partIcons;

    void Detach();  // the Gui's window is gone: forget the window and the Gui
};

struct ControlRect { int x, y, w, h; };

class GuiType : public Object {
public:
    GuiType();
    ~GuiType() override;

    HWND hwnd = nullptr;
    HWND owner = nullptr;
    HWND statusBar = nullptr;
    String name;
    IObject* eventSink = nullptr;  // referenced unless it is the Gui itself
    HandlerList handlers;
    std::vector<GuiControlType*> controls;  // referenced
    uint32_t style, exStyle = 0;
    int font = 0;
    std::optional<COLORREF> textColour, backColour;
    HBRUSH backBrush = nullptr;
    int marginX = -1, marginY = -1;  // -1: unset until the first control
    LayoutState layout;
    int minW = kUnsetSize, minH = kUnsetSize, maxW = kUnsetSize, maxH = kUnsetSize;
    bool useTheme = true, firstShowPending = true, dpiScale = true, destroying = false, visible = false,
         minimized = false;
    bool prevWasText = false;          // the last control was a Text or Link (8 more pixels)
    int tabControls = 0;
    int currentTab = -1, currentTabPage = -1;  // UseTab
    int pendingOwnDialogs = -1;        // LastFound/OwnDialogs given before the window exists
    bool pendingLastFound = false;

    int Dpi() const;
    int Scale(int n) const;    // by DPI / 96 when scaling is on
    int Unscale(int n) const;
    void EnsureMargins();
    GuiControlType* FindControl(HWND h) const;
    GuiControlType* FindControlByName(StringView name) const;
    // Takes the visible self-reference, or drops it (which may delete this Gui).
    void SetVisibleRef(bool on);
    // Destroys the window and everything hanging on it; the object stays. `windowGoing`:
    // the system is already destroying the window.
    void DestroyWindowAndControls(bool windowGoing = false);
};

GuiType* GuiFromWindow(HWND hwnd);  // a Gui window of this program, or null

}  // namespace tdw::gui
