// Sorting list-view rows by a column: the comparison of two cells under the column's sort
// type and case mode.
#pragma once
#include "exec/text.h"
#include "gui/gui_type.h"

namespace tdw::gui {

// Negative, zero or positive for two cell texts of a column.
int CompareCells(const LvColumn& col, StringView a, StringView b);

// Sorts the list view by a zero-based column; `descending` reverses every comparison.
void SortListView(GuiControlType* lv, int column, bool descending);

}  // namespace tdw::gui
