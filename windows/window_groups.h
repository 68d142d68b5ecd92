// Window groups: named lists of window specs, found case-insensitively, plus the one
// visited list that belongs to the group GroupActivate/GroupDeactivate used last.
#pragma once
#include <windows.h>
#include <vector>
#include "exec/text.h"

namespace tdw::windows {

struct WindowSpec {
    String title, text, excludeTitle, excludeText;
    bool operator==(const WindowSpec&) const = default;
};

struct WindowGroup {
    String name;
    std::vector<WindowSpec> specs;
    bool lastCommandWasActivate = true;
};

WindowGroup* FindGroup(StringView name);
// Creates the group on first use.
WindowGroup& GroupNamed(StringView name);
// Adds the spec unless an identical one is there (empty criteria exclude "Program Manager").
void AddSpec(WindowGroup& group, WindowSpec spec);

inline constexpr size_t kMaxVisited = 500;

// The visited list, emptied when another group starts using it.
std::vector<HWND>& VisitedListFor(WindowGroup& group);
void AddVisited(HWND hwnd);

}  // namespace tdw::windows
