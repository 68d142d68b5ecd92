// Member tables of the control classes: Gui.Control (every control), Gui.List, and the
// DateTime and Tab additions.
#pragma once
#include <cstddef>
#include "objects/member_table.h"

namespace tdw::gui {

extern const MemberRow kControlMembers[];
extern const size_t kControlMemberCount;
extern const MemberRow kListMembers[];
extern const size_t kListMemberCount;
extern const MemberRow kDateTimeMembers[];
extern const size_t kDateTimeMemberCount;
extern const MemberRow kTabMembers[];
extern const size_t kTabMemberCount;

}  // namespace tdw::gui
