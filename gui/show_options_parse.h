// The options of Gui.Show: words and letters that may follow each other without spaces.
#pragma once
#include <functional>
#include <optional>
#include "exec/text.h"

namespace tdw::gui {

enum class ShowState { Default, Minimize, Maximize, Restore, NoActivate, NA };

struct ShowOptions {
    bool autoSize = false;
    bool hide = false;
    bool centerX = false, centerY = false;
    ShowState state = ShowState::Default;
    std::optional<int> x, y, w, h;
};

// Fills `out` from the text. For each piece that is no option, onError(pieceStartingThere)
// is called: true continues at the next option letter, false stops (the result is false).
bool ParseShowOptions(StringView text, ShowOptions& out, const std::function<bool(StringView)>& onError);

}  // namespace tdw::gui
