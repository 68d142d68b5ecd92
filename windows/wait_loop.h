// The loop every wait of this program shares: test a condition, give up when 5 ms or less
// of the time-out remain, else run the message pump once and test again.
#pragma once
#include <cstdint>
#include "exec/value.h"

namespace tdw {
struct Line;
}

namespace tdw::windows {

// A time-out argument in seconds: numbers as they are, text beginning "0x" as a hexadecimal
// integer, other text as a decimal number with fraction. Omitted or empty: -1 (forever).
int64_t TimeoutMsArg(Value** p, int count, int index);

class WaitLoop {
public:
    explicit WaitLoop(int64_t timeoutMs);
    // After a failed test: false when the time-out is reached; otherwise pumps once and
    // returns true.
    bool KeepWaiting();

private:
    int64_t timeoutMs_;
    uint64_t start_;
    const Line* line_;
    uint64_t lineTick_;
};

}  // namespace tdw::windows
