// Row options (Add/Insert/Modify) and column options (InsertCol/ModifyCol) of list views.
#pragma once
#include <functional>
#include <optional>
#include "exec/text.h"

namespace tdw::gui {

struct RowOptions {
    std::optional<bool> select, focus, check, vis;
    std::optional<int> icon;
    int startColumn = 1;  // Col n: the column values start there
};

enum class ColAlign : uint8_t { Left, Right, Center };
enum class ColSize : uint8_t { Auto, AutoHdr };

struct ColumnOptions {
    std::optional<uint8_t> sortType;  // 0 text, 1 integer, 2 float (the column's SortType)
    std::optional<ColAlign> align;
    std::optional<bool> uni, desc, noSort;
    std::optional<uint8_t> caseMode;  // 0 off, 1 on, 2 locale, 3 logical
    std::optional<bool> sortNow;      // true: Sort, false: SortDesc
    std::optional<ColSize> autoSize;
    std::optional<int> width;
    std::optional<int> icon;
    std::optional<bool> iconRight;
};

// onError(word) is called for words that are no option: true goes on, false stops.
bool ParseRowOptions(StringView text, RowOptions& out, const std::function<bool(StringView)>& onError);
bool ParseColumnOptions(StringView text, ColumnOptions& out, const std::function<bool(StringView)>& onError);

}  // namespace tdw::gui
