// Script timers (SetTimer): one record per callback, kept in creation order. The list owns
// its records; a timer deleted while its callback runs stays until the callback returns.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tdw {
class IObject;
}

namespace tdw::app {

struct ScriptTimer {
    IObject* callback = nullptr;  // one reference held
    int period = 250;             // ms
    uint64_t lastRun = 0;         // tick count of the last run (or of the last restart)
    int priority = 0;
    uint8_t runningInstances = 0;
    bool enabled = false;
    bool runOnce = false;
    bool deleted = false;         // removed from the script's view; freed when idle
};

inline constexpr int kDefaultTimerPeriod = 250;

// What a SetTimer call asks for; an empty optional was not passed.
struct TimerRequest {
    std::optional<int64_t> period;  // 0 deletes; negative runs once after |period|
    std::optional<int64_t> priority;
};

class TimerList {
public:
    TimerList() = default;
    TimerList(const TimerList&) = delete;
    TimerList& operator=(const TimerList&) = delete;
    ~TimerList();

    // The timer of this callback (not deleted), or null.
    ScriptTimer* Find(IObject* callback) const;
    // Applies a SetTimer call at time `now` for a callback (a new timer takes a reference).
    // Returns the timer, or null when the call deleted it (or it did not exist).
    ScriptTimer* Set(IObject* callback, const TimerRequest& request, uint64_t now);
    // Disables the timer and removes it (at once, or when its callback returns).
    void Delete(ScriptTimer* timer);
    void Disable(ScriptTimer* timer);
    // The callback of a timer run has returned: a timer no longer enabled is deleted.
    void FinishRun(ScriptTimer* timer);

    int EnabledCount() const { return enabledCount_; }
    size_t size() const { return timers_.size(); }
    ScriptTimer* at(size_t i) const { return timers_[i].get(); }

    // The first timer at or after `from` that is due at `now` for a thread of `minPriority`
    // (enabled, not running, priority >= minPriority, now - lastRun >= period); its index,
    // or size() when none.
    size_t NextDue(size_t from, uint64_t now, int minPriority) const;
    // Milliseconds until the earliest enabled, idle timer falls due (0 if one is due now),
    // or -1 when none is enabled.
    int64_t MillisecondsUntilNextDue(uint64_t now) const;

    // Walks in progress pin the records in place; deleted records go once none is left.
    void BeginWalk() { ++walks_; }
    void EndWalk();

    // Called when the enabled count changes between zero and non-zero.
    void SetEnabledObserver(void (*observer)(bool anyEnabled)) { observer_ = observer; }

    void Clear();

private:
    void Enable(ScriptTimer* t);
    void Sweep();

    std::vector<std::unique_ptr<ScriptTimer>> timers_;
    int enabledCount_ = 0;
    int walks_ = 0;
    bool needSweep_ = false;
    void (*observer_)(bool) = nullptr;
};

TimerList& ScriptTimers();

// Runs every timer that is due, if a timer thread may start now; returns true when one ran.
bool RunDueTimers();

}  // namespace tdw::app
