#include "windows/window_groups.h"
#include <memory>
#include "objects/value_util.h"

namespace tdw::windows {

namespace {
std::vector<std::unique_ptr<WindowGroup>>& Groups() {
    static std::vector<std::unique_ptr<WindowGroup>> groups;
    return groups;
}
std::vector<HWND> g_visited;
WindowGroup* g_visitedOwner = nullptr;
}  // namespace

WindowGroup* FindGroup(StringView name) {
    for (auto& g : Groups())
        if (NamesEqual(g->name, name)) return g.get();
    return nullptr;
}

WindowGroup& GroupNamed(StringView name) {
    if (WindowGroup* g = FindGroup(name)) return *g;
    Groups().push_back(std::make_unique<WindowGroup>());
    Groups().back()->name = String(name);
    return *Groups().back();
}

void AddMember(WindowGroup& group, GroupMember member) {
    if (member.title.empty() && member.text.empty() && member.excludeTitle.empty() && member.excludeText.empty())
        member.excludeTitle = u"Program Manager";
    for (const GroupMember& s : group.members)
        if (s == member) return;
    group.members.push_back(std::move(member));
}

std::vector<HWND>& VisitedListFor(WindowGroup& group) {
    if (g_visitedOwner != &group) {
        g_visited.clear();
        g_visitedOwner = &group;
    }
    return g_visited;
}

void AddVisited(HWND hwnd) {
    for (HWND h : g_visited)
        if (h == hwnd) return;
    if (g_visited.size() < kMaxVisited) g_visited.push_back(hwnd);
}

}  // namespace tdw::windows
