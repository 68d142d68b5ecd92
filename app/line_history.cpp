#include "app/line_history.h"

namespace tdw::app {

namespace detail {
LineHistoryEntry g_lineRing[kLineHistorySize];
size_t g_lineRingNext = 0;
}  // namespace detail

namespace {
LineHistoryEntry (&g_ring)[kLineHistorySize] = detail::g_lineRing;
size_t& g_next = detail::g_lineRingNext;
}  // namespace

void ForgetNewestLine() {
    g_next = g_next == 0 ? kLineHistorySize - 1 : g_next - 1;
    g_ring[g_next] = LineHistoryEntry{};
}

size_t NewestLines(LineHistoryEntry* out, size_t count) {
    if (count > kLineHistorySize) count = kLineHistorySize;
    // Walk back from the newest to the oldest entry to show, then copy oldest first.
    size_t found = 0;
    size_t oldest = g_next;
    while (found < count) {
        size_t prev = oldest == 0 ? kLineHistorySize - 1 : oldest - 1;
        if (!g_ring[prev].line) break;
        oldest = prev;
        ++found;
    }
    for (size_t i = 0; i < found; ++i) out[i] = g_ring[(oldest + i) % kLineHistorySize];
    return found;
}

void ClearLineHistory() {
    for (auto& e : g_ring) e = LineHistoryEntry{};
    g_next = 0;
}

}  // namespace tdw::app
