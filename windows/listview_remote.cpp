#include "windows/listview_remote.h"
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include "platform/fs_wide.h"
#include "windows/control_messages.h"

namespace tdw::windows {

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
constexpr size_t kItemBytes = 128;  // room for the item record of either pointer size
constexpr size_t kTextOffset = kItemBytes;
constexpr size_t kTextChars = (kBufferBytes - kTextOffset) / 2;

template <typename T>
void Put(unsigned char* record, size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}
}  // namespace

ListViewReader::ListViewReader(HWND listView) : lv_(listView), buffer_(listView, kBufferBytes) {}

int ListViewReader::RowCount() const { return int(AskControl(lv_, LVM_GETITEMCOUNT, 0, 0, 0)); }
int ListViewReader::SelectedCount() const { return int(AskControl(lv_, LVM_GETSELECTEDCOUNT, 0, 0, 0)); }
int ListViewReader::FocusedRow() const { return NextRow(-1, LVNI_FOCUSED); }
int ListViewReader::NextRow(int row, UINT flags) const {
    return int(AskControl(lv_, LVM_GETNEXTITEM, WPARAM(row), MAKELPARAM(flags, 0), -1));
}

int ListViewReader::ColumnCount() const {
    HWND header = HWND(AskControl(lv_, LVM_GETHEADER, 0, 0, 0));
    if (!header) return 1;
    int n = int(AskControl(header, HDM_GETITEMCOUNT, 0, 0, 0));
    return n > 0 ? n : 1;
}

bool ListViewReader::CellText(int row, int column, String& text) {
    text.clear();
    unsigned char record[kItemBytes] = {};
    uintptr_t remoteText = buffer_.Address(kTextOffset);
    // LVITEMW: mask, iItem, iSubItem, state, stateMask, then pszText and cchTextMax, which
    // sit after padding when pointers are 8 bytes.
    Put<UINT>(record, 0, LVIF_TEXT);
    Put<int>(record, 4, row);
    Put<int>(record, 8, column);
    if (buffer_.Is64Bit()) {
        Put<uint64_t>(record, 24, uint64_t(remoteText));
        Put<int>(record, 32, int(kTextChars));
    } else {
        Put<uint32_t>(record, 20, uint32_t(remoteText));
        Put<int>(record, 24, int(kTextChars));
    }
    if (!buffer_.Write(0, record, sizeof record)) return false;
    DWORD_PTR length = 0;
    if (!SendToControl(lv_, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(buffer_.Address()), length)) return false;
    if (length == 0) return true;
    if (length >= kTextChars) length = kTextChars - 1;
    std::vector<wchar_t> chars(length);
    if (!buffer_.Read(kTextOffset, chars.data(), length * 2)) return false;
    text = platform::FromWide(chars.data(), length);
    return true;
}

bool ReadListViewColumn(HWND listView, int column, std::vector<String>& rows) {
    ListViewReader reader(listView);
    DWORD_PTR n = 0;
    if (!reader.ok() || !SendToControl(listView, LVM_GETITEMCOUNT, 0, 0, n)) return false;
    for (int i = 0; i < int(n); ++i) {
        String t;
        if (!reader.CellText(i, column, t)) return false;
        rows.push_back(std::move(t));
    }
    return true;
}

}  // namespace tdw::windows
