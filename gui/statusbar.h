// The members of Gui.StatusBar.
#pragma once
#include <cstddef>
#include "objects/member_table.h"

namespace tdw::gui {

extern const MemberRow kStatusBarMembers[];
extern const size_t kStatusBarMemberCount;

}  // namespace tdw::gui
