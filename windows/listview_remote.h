// Reading a list view's cells, also from another process: the item record and the text
// buffer live in memory committed in the list view's own process.
#pragma once
#include <windows.h>
#include <vector>
#include "exec/text.h"
#include "windows/remote_memory.h"

namespace tdw::windows {

class ListViewReader {
public:
    explicit ListViewReader(HWND listView);
    bool ok() const { return buffer_.ok(); }
    int RowCount() const;
    int ColumnCount() const;
    int SelectedCount() const;
    // Zero-based index of the focused row, or -1.
    int FocusedRow() const;
    // The next row after `row` (-1: from the start) with the given LVNI_ flags, or -1.
    int NextRow(int row, UINT flags) const;
    // The text of one cell; false when it could not be read.
    bool CellText(int row, int column, String& text);

private:
    HWND lv_;
    RemoteBuffer buffer_;
};

// Every row's text in one column (zero-based); false when the memory could not be had.
bool ReadListViewColumn(HWND listView, int column, std::vector<String>& rows);

}  // namespace tdw::windows
