// The native pump running script timers: each run is a pseudo-thread of its own, priorities
// decide who may interrupt whom, and pause, NoTimers and Critical hold timers back.
// Start-up is never marked done here, so ending the last thread never exits the process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/interruption.h"
#include "app/message_pump.h"
#include "app/script_timers.h"
#include "app/thread_stack.h"
#include "objects/object_base.h"
#include "platform/clock.h"

using namespace tdw;
using namespace tdw::app;

namespace {

// Lets a C++ lambda serve as a timer callback, and counts its runs and arguments. Objects are made
// with new and freed through their reference count, so a timer can keep one alive after the test
// has let go of it.
class Callable : public ObjectBase {
public:
    explicit Callable(std::function<void()> body) : body_(std::move(body)) {}
    ExecResult Invoke(ResultToken& r, int flags, const char16_t* name, Value&, Value**, int count) override {
        // Only a plain call of the object itself runs the body; a call by member name or another
        // kind of access is refused and not counted.
        if ((flags & kInvokeTypeMask) != kInvokeCall || name) return NotHandled;
        ++calls;
        lastArgCount = count;
        body_();
        r.SetEmpty();
        return ExecResult::Ok;
    }
    StringView Type() override { return u"Callable"; }
    int calls = 0;
    int lastArgCount = -1;

private:
    std::function<void()> body_;
};

// The test's own reference; the timer list holds another while the timer exists.
struct Releaser {
    void operator()(Callable* c) const { c->Release(); }
};
using CallableRef = std::unique_ptr<Callable, Releaser>;
CallableRef Make(std::function<void()> body) { return CallableRef(new Callable(std::move(body))); }

// Sets or re-arms the callback's timer, counting from the current tick. A negative period runs
// once after that many milliseconds, a positive one repeats, and omitted values stay unset in the
// request.
void SetTimerFor(const CallableRef& cb, std::optional<int64_t> period, std::optional<int64_t> priority = std::nullopt) {
    TimerRequest r;
    r.period = period;
    r.priority = priority;
    ScriptTimers().Set(cb.get(), r, platform::TickCount());
}

class AppPump : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThreadStackForTests();
        // A fresh state undoes what an earlier test changed, such as uninterruptibleTime or
        // pausedThreadCount.
        Scheduler() = SchedulerState{};
        ASSERT_TRUE(AllocateThreadStack(10));
        EndAutoExecuteThread();  // idle, as after the auto-execute section
    }
    void TearDown() override {
        // By now the test's own references are gone, so a periodic timer left in the list may hold
        // the last one to its callback. The lambda's captured locals are gone too, so no pump may
        // run before this.
        ScriptTimers().Clear();
        ResetThreadStackForTests();
        Scheduler() = SchedulerState{};
    }
};

}  // namespace

TEST_F(AppPump, EachRunIsAFreshThreadOnTopOfTheIdleOne) {
    std::string seen;
    auto cb = Make([&] {
        seen += std::to_string(ThreadCount()) + "/" + std::to_string(CurrentDepth()) + "/" +
                std::to_string(CurrentControl().priority) + (CurrentControl().currentTimer ? "+" : "-") + " ";
        CurrentRecord().settings.winDelay = 1;  // must not leak into record 0
    });
    SetTimerFor(cb, -10, 4);
    Pump(200, PumpMode::kReturn);
    // One thread, at depth 1, with the timer's priority 4 and a current timer set: the run sits
    // above record 0 and does not reuse it.
    EXPECT_EQ(seen, "1/1/4+ ");
    EXPECT_EQ(cb->lastArgCount, 0);
    EXPECT_EQ(ThreadCount(), 0);
    EXPECT_EQ(RecordAt(0).settings.winDelay, 100);
    EXPECT_EQ(ScriptTimers().size(), 0u);  // a finished run-once timer is gone
}

TEST_F(AppPump, SleepLetsAPeriodicTimerRunRepeatedly) {
    auto cb = Make([] {});
    SetTimerFor(cb, 20);
    uint64_t start = platform::TickCount();
    Pump(300, PumpMode::kReturn);
    EXPECT_GE(platform::TickCount() - start, 300u);
    // 300 ms hold at most 15 periods of 20 ms, and 16 leaves room for one more at the edge. The
    // lower bound is loose because a coarse clock or a busy machine delays runs.
    EXPECT_GE(cb->calls, 5);
    EXPECT_LE(cb->calls, 16);
}

TEST_F(AppPump, LowerPriorityWaitsEqualPriorityInterrupts) {
    std::string log;
    Scheduler().uninterruptibleTime = 0;  // the running thread is interruptible at once
    auto low = Make([&] { log += "low "; });
    auto high = Make([&] {
        log += "high< ";
        // `low` comes due after 20 ms, well inside the 150 ms wait below, but its priority 0 is
        // under the running thread's 1. It stays pending and runs once `high` has returned.
        SetTimerFor(low, -20, 0);
        Pump(150, PumpMode::kReturn);
        log += ">high ";
    });
    SetTimerFor(high, -5, 1);
    Pump(400, PumpMode::kReturn);
    EXPECT_EQ(log, "high< >high low ");

    log.clear();
    auto same = Make([&] { log += "same "; });
    auto first = Make([&] {
        log += "first< ";
        // The same timing with priority 1 against 1: the timer now runs inside the wait, so "same"
        // lands between the two marks of `first`.
        SetTimerFor(same, -20, 1);
        Pump(150, PumpMode::kReturn);
        log += ">first ";
    });
    SetTimerFor(first, -5, 1);
    Pump(400, PumpMode::kReturn);
    EXPECT_EQ(log, "first< same >first ");
}

TEST_F(AppPump, ARunningTimerIsNotStartedAgain) {
    int depth = 0, maxDepth = 0;
    Scheduler().uninterruptibleTime = 0;
    auto cb = Make([&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // The wait is ten times the timer's period, so the timer comes due again during its own
        // run; a second start would raise maxDepth to 2.
        Pump(100, PumpMode::kReturn);
        --depth;
    });
    SetTimerFor(cb, 10);
    Pump(300, PumpMode::kReturn);
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(AppPump, PauseNoTimersAndCriticalHoldTimersBack) {
    auto cb = Make([] {});
    Scheduler().uninterruptibleTime = 0;

    // A paused thread anywhere stops timers.
    Scheduler().pausedThreadCount = 1;
    SetTimerFor(cb, -10);
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 0);
    // The held timer is kept, not dropped: it runs in the next pump without being set again.
    Scheduler().pausedThreadCount = 0;
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 1);

    // A running thread with NoTimers, or a critical one, is not interrupted by timers.
    ASSERT_TRUE(StartThread(0));
    CurrentRecord().settings.allowTimers = false;
    // The first run-once timer is finished, so a new one is needed. It stays pending through both
    // blocked pumps below and accounts for the second call at the end.
    SetTimerFor(cb, -10);
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 1);
    // Timers are allowed again before the thread turns critical, so the next pump tests Critical
    // alone.
    CurrentRecord().settings.allowTimers = true;
    MakeCritical(16);
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 1);
    EndCritical();
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 2);
    PopThread();
}

TEST_F(AppPump, ThreadLimitHoldsTimersBack) {
    // SetUp has allocated a stack for ten threads; it is replaced by one with a limit of one.
    ResetThreadStackForTests();
    ASSERT_TRUE(AllocateThreadStack(1));
    EndAutoExecuteThread();
    Scheduler().uninterruptibleTime = 0;
    auto cb = Make([] {});
    // This thread uses up the limit, so the due timer has to wait until PopThread makes room.
    ASSERT_TRUE(StartThread(0));
    SetTimerFor(cb, -10);
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 0);
    PopThread();
    Pump(100, PumpMode::kReturn);
    EXPECT_EQ(cb->calls, 1);
}

TEST_F(AppPump, ShortWaitsReturnPromptly) {
    auto cb = Make([] {});
    SetTimerFor(cb, 1000);
    // None of these durations may wait for the next timer: it is due in 1000 ms, so a pump that
    // slept until then would far exceed the 50 ms allowed.
    for (int duration : {-1, 0, kDurationUnspecified}) {
        uint64_t start = platform::TickCount();
        Pump(duration, PumpMode::kReturn);
        EXPECT_LT(platform::TickCount() - start, 50u) << duration;
    }
    EXPECT_EQ(cb->calls, 0);
}
