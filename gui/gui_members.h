// The member table of the Gui class.
#pragma once
#include <cstddef>
#include "exec/value.h"
#include "objects/member_table.h"

namespace tdw::gui {

extern const MemberRow kGuiMembers[];
extern const size_t kGuiMemberCount;

// The constructor routine of the Gui class (Gui(), Gui.Call(), 界面.新建()).
void ConstructGui(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::gui
