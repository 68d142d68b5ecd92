// The ring of the most recently executed lines (ListLines): each entry is a line and the
// tick count when it started.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tdw {
struct Line;
}

namespace tdw::app {

inline constexpr size_t kLineHistorySize = 400;

struct LineHistoryEntry {
    const Line* line = nullptr;
    uint64_t tick = 0;
};

void RecordLine(const Line* line, uint64_t tick);
// Steps back over the newest entry and clears it (ListLines with an argument leaves no
// trace of itself).
void ForgetNewestLine();
// Up to `count` of the newest entries, oldest first, that hold a line.
size_t NewestLines(LineHistoryEntry* out, size_t count);
void ClearLineHistory();

}  // namespace tdw::app
