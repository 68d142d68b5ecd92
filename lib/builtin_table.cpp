#include "lib/builtin_table.h"
// The library's own routines.
#include "lib/environment.h"
#include "lib/format_function.h"
#include "lib/math_functions.h"
#include "lib/sort_function.h"
#include "lib/split_path.h"
#include "lib/string_memory.h"
#include "lib/text_functions.h"
#include "lib/text_split.h"
#include "lib/type_functions.h"
#include "lib/var_capacity.h"
// Routines of the other subsystems.
#include "exec/on_error.h"
#include "lib/date_functions.h"
#include "lib/file_append.h"
#include "lib/file_functions.h"
#include "lib/file_read.h"
#include "lib/format_time.h"
#include "lib/numget_numput.h"
#include "lib/regex.h"
#include "lib/run_functions.h"
#include "lib/output_debug.h"
#include "lib/thread_functions.h"
#include "objects/file_object.h"
#include "objects/object_functions.h"

// Rows whose routine exists only in the Windows build; elsewhere they stay without one and
// calling them raises the error for a function that is not available.
#ifdef _WIN32
#include "gui/gui_functions.h"
#include "interop/com_functions.h"
#include "windows/control_functions.h"
#include "windows/window_functions.h"
#include "interop/dllcall.h"
#define TDW_WINDOWS_ONLY(routine) routine
#else
#define TDW_WINDOWS_ONLY(routine) nullptr
#endif

namespace tdw {

namespace {
constexpr BuiltInRow kEnglishRows[] = {
#include "lib/builtin_rows_en.inc"
};
constexpr BuiltInRow kChineseRows[] = {
#include "lib/builtin_rows_zh.inc"
};

// Three-way comparison with ASCII letters folded to lower case; the English rows are
// sorted by exactly this order.
int CompareFoldedLower(StringView a, const char16_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == a.size()) return b[i] ? -1 : 0;
    return 1;
}
}  // namespace

std::span<const BuiltInRow> EnglishBuiltInRows() { return kEnglishRows; }
std::span<const BuiltInRow> ChineseBuiltInRows() { return kChineseRows; }

const BuiltInRow* FindBuiltInFunction(StringView name) {
    if (name.empty() || name.size() > kMaxBuiltInNameLength) return nullptr;
    size_t lo = 0, hi = std::size(kEnglishRows);
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        int c = CompareFoldedLower(name, kEnglishRows[mid].name);
        if (c == 0) return &kEnglishRows[mid];
        if (c < 0) hi = mid;
        else lo = mid + 1;
    }
    for (const BuiltInRow& row : kChineseRows)
        if (CompareFoldedLower(name, row.name) == 0) return &row;
    return nullptr;
}

}  // namespace tdw
