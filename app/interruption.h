// When a new pseudo-thread may interrupt the running one: the scheduler's global switches,
// the uninterruptible period of a new thread, Critical and the line-count limit.
#pragma once
#include <climits>
#include <cstdint>

namespace tdw::app {

struct SchedulerState {
    bool interruptionAllowed = true;  // cleared while exit callbacks run and during final exit
    bool menuVisible = false;         // a menu of the program is open: nothing starts
    int pausedThreadCount = 0;
    int uninterruptibleTime = 17;     // ms; negative = forever (Thread "Interrupt" V1)
    int uninterruptibleLineCount = 1000;  // negative = never by count (Thread "Interrupt" V2)
    bool exiting = false;             // exit callbacks are running
    bool terminating = false;         // past the point of no return
    bool autoExecuteRunning = false;
    bool startupDone = false;         // the auto-execute section has finished
    bool deferToOuterLoop = false;    // the pump was entered from a foreign modal loop
    bool suspended = false;           // hotkeys suspended
};

SchedulerState& Scheduler();

inline constexpr int kIdlePriority = INT_MIN;
inline constexpr int kDefaultMessageCheckInterval = 5;
inline constexpr int kCriticalMessageCheckInterval = 16;

// The 32-bit millisecond tick used for the uninterruptible period.
uint32_t Tick32();

// Whether a new thread may start now: interruption allowed, no menu open, and either no
// thread runs or the running one has become interruptible.
bool IsInterruptible();

// Applied by StartThread to the fresh record of a new thread.
void ApplyUninterruptibleRule();

// Critical: interval > 0 (or any non-zero number) makes the running thread critical with
// that message-check interval; Critical off goes back to 5 ms and interruptible at once.
void MakeCritical(int interval);
void EndCritical();

// Line-loop step: counts a line run while uninterruptible (not critical) and lifts the
// uninterruptibility once the count exceeds the limit.
void CountUninterruptedLine();

}  // namespace tdw::app
