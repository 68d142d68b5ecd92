// The members of Gui.TreeView.
#pragma once
#include <cstddef>
#include "objects/member_table.h"

namespace tdw::gui {

extern const MemberRow kTreeViewMembers[];
extern const size_t kTreeViewMemberCount;

}  // namespace tdw::gui
