// The criteria language of WinTitle: optional title text followed by the words tdw_id n,
// tdw_pid n, tdw_class text, tdw_exe text and tdw_group name.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::windows {

inline constexpr size_t kMaxCriterionLength = 1023;
inline constexpr size_t kMaxGroupNameLength = 253;

struct TitleCriteria {
    String title;  // empty: any title
    bool hasId = false, hasPid = false, hasClass = false, hasExe = false, hasGroup = false;
    uintptr_t id = 0;
    uint32_t pid = 0;
    String cls, exe, group;
};

// A word counts only at the start or after a space or tab. When a "tdw_" word is not one of
// the five, the whole text is the title.
TitleCriteria ParseTitleCriteria(StringView winTitle);

// The text begins with the word tdw_group (the group form of the window commands).
bool StartsWithGroupWord(StringView winTitle);

}  // namespace tdw::windows
