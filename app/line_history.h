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

namespace detail {
extern LineHistoryEntry g_lineRing[kLineHistorySize];
extern size_t g_lineRingNext;  // the slot the next line goes into
}  // namespace detail

// Inline: runs before every line while ListLines is on.
inline void RecordLine(const Line* line, uint64_t tick) {
    size_t next = detail::g_lineRingNext;
    detail::g_lineRing[next] = LineHistoryEntry{line, tick};
    detail::g_lineRingNext = next + 1 == kLineHistorySize ? 0 : next + 1;
}
// Steps back over the newest entry and clears it (ListLines with an argument leaves no
// trace of itself).
void ForgetNewestLine();
// Up to `count` of the newest entries, oldest first, that hold a line.
size_t NewestLines(LineHistoryEntry* out, size_t count);
void ClearLineHistory();

}  // namespace tdw::app
