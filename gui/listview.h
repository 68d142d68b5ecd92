// The list view control: its notifications and the members of Gui.ListView.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "exec/value.h"
#include "objects/member_table.h"

namespace tdw::gui {

class GuiControlType;

bool ListViewNotify(GuiControlType* lv, NMHDR* nm, LRESULT& result);
// Adds a column (zero-based position) with a title; default AutoHdr sizing in report view.
int ListViewInsertColumn(GuiControlType* lv, int pos, StringView title);
// The height of `rows` items as the list view reports it, plus 4.
int ListViewRowsHeight(HWND lv, double rows);

extern const MemberRow kListViewMembers[];
extern const size_t kListViewMemberCount;

}  // namespace tdw::gui
