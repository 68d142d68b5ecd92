// Window groups: named lists of window criteria, found case-insensitively, plus the one
// visited list that belongs to the group GroupActivate/GroupDeactivate used last.
#pragma once
#include <windows.h>
#include <vector>
#include "exec/text.h"

namespace tdw::windows {

struct GroupMember {
    String title, text, excludeTitle, excludeText;
    bool operator==(const GroupMember&) const = default;
};

struct WindowGroup {
    String name;
    std::vector<GroupMember> members;
    bool lastCommandWasActivate = true;
};

WindowGroup* FindGroup(StringView name);
// Creates the group on first use.
WindowGroup& GroupNamed(StringView name);
// Adds the member unless an identical one is there (empty criteria exclude "Program Manager").
void AddMember(WindowGroup& group, GroupMember member);

inline constexpr size_t kMaxVisited = 500;

// The visited list, emptied when another group starts using it.
std::vector<HWND>& VisitedListFor(WindowGroup& group);
void AddVisited(HWND hwnd);

}  // namespace tdw::windows
