// SetTimer's rules on the timer list: defaults, run-once, deletion (also while running),
// what a partial call keeps, and which timer falls due.
#include <gtest/gtest.h>

#include "app/script_timers.h"
#include "app_test_support.h"

using tdw::app::ScriptTimer;
using tdw::app::TimerList;
using tdw::app::TimerRequest;
using tdw::test::TestCallback;

namespace {
TimerRequest Req(std::optional<int64_t> period, std::optional<int64_t> priority = std::nullopt) {
    TimerRequest r;
    r.period = period;
    r.priority = priority;
    return r;
}
}  // namespace

TEST(AppTimers, NewTimerTakesWhatWasPassedOrTheDefaults) {
    struct Case {
        std::optional<int64_t> period, priority;
        int wantPeriod, wantPriority;
        bool wantOnce;
    } cases[] = {
        {std::nullopt, std::nullopt, 250, 0, false},
        {100, std::nullopt, 100, 0, false},
        {-100, 5, 100, 5, true},
        {int64_t(1) << 40, -3, 2147483647, -3, false},
        {INT64_MIN, std::nullopt, 2147483647, 0, true},
    };
    for (const Case& c : cases) {
        TestCallback cb;
        TimerList list;
        ScriptTimer* t = list.Set(&cb, Req(c.period, c.priority), 1000);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->period, c.wantPeriod);
        EXPECT_EQ(t->priority, c.wantPriority);
        EXPECT_EQ(t->runOnce, c.wantOnce);
        EXPECT_TRUE(t->enabled);
        EXPECT_EQ(t->lastRun, 1000u);
        EXPECT_EQ(list.EnabledCount(), 1);
        EXPECT_EQ(cb.RefCount(), 2u);
    }
}

TEST(AppTimers, AnEnabledTimerChangesOnlyWhatIsPassed) {
    TestCallback cb;
    TimerList list;
    ScriptTimer* t = list.Set(&cb, Req(100, 4), 1000);
    // Period omitted: keeps 100 (not back to 250) but restarts the period.
    EXPECT_EQ(list.Set(&cb, Req(std::nullopt), 1500), t);
    EXPECT_EQ(t->period, 100);
    EXPECT_EQ(t->priority, 4);
    EXPECT_EQ(t->lastRun, 1500u);
    // Only the priority: the period is not restarted.
    list.Set(&cb, Req(std::nullopt, 9), 1800);
    EXPECT_EQ(t->priority, 9);
    EXPECT_EQ(t->lastRun, 1500u);
    // A new period keeps the priority.
    list.Set(&cb, Req(-40), 1900);
    EXPECT_EQ(t->period, 40);
    EXPECT_TRUE(t->runOnce);
    EXPECT_EQ(t->priority, 9);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.EnabledCount(), 1);
}

TEST(AppTimers, AReenabledTimerStartsFromTheDefaults) {
    TestCallback cb;
    TimerList list;
    ScriptTimer* t = list.Set(&cb, Req(100, 4), 1000);
    list.Disable(t);
    EXPECT_EQ(list.EnabledCount(), 0);
    // Only the priority passed: period back to 250, and the period starts now.
    list.Set(&cb, Req(std::nullopt, 2), 3000);
    EXPECT_EQ(t->period, 250);
    EXPECT_EQ(t->priority, 2);
    EXPECT_EQ(t->lastRun, 3000u);
    EXPECT_TRUE(t->enabled);
}

TEST(AppTimers, PeriodZeroDeletes) {
    TestCallback cb;
    TimerList list;
    EXPECT_EQ(list.Set(&cb, Req(0), 0), nullptr);  // nothing to delete
    EXPECT_EQ(list.size(), 0u);
    list.Set(&cb, Req(10), 0);
    EXPECT_EQ(list.Set(&cb, Req(0), 0), nullptr);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.EnabledCount(), 0);
    EXPECT_EQ(cb.RefCount(), 1u);
}

TEST(AppTimers, DeletedWhileRunningStaysUntilItsCallbackReturns) {
    TestCallback cb, other;
    TimerList list;
    ScriptTimer* t = list.Set(&cb, Req(10), 0);
    ++t->runningInstances;
    list.Set(&cb, Req(0), 5);  // SetTimer(fn, 0) inside its own callback
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.Find(&cb), nullptr);
    EXPECT_EQ(cb.RefCount(), 2u);
    // A new SetTimer for the same function meanwhile makes a new timer.
    ScriptTimer* again = list.Set(&cb, Req(10), 6);
    EXPECT_NE(again, t);
    list.Set(&other, Req(10), 6);
    --t->runningInstances;
    list.FinishRun(t);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0), again);
    EXPECT_EQ(cb.RefCount(), 2u);
}

TEST(AppTimers, RunOnceTimerIsDeletedAfterItsRunUnlessReenabled) {
    TestCallback cb;
    TimerList list;
    ScriptTimer* t = list.Set(&cb, Req(-10), 0);
    // What a run does: disable first, run, then finish.
    list.Disable(t);
    ++t->runningInstances;
    --t->runningInstances;
    list.FinishRun(t);
    EXPECT_EQ(list.size(), 0u);

    t = list.Set(&cb, Req(-10), 0);
    list.Disable(t);
    list.Set(&cb, Req(-20), 50);  // the callback sets it again
    list.FinishRun(t);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(t->period, 20);
}

TEST(AppTimers, WalksPinRecordsUntilTheyEnd) {
    TestCallback a, b;
    TimerList list;
    list.Set(&a, Req(10), 0);
    list.Set(&b, Req(10), 0);
    list.BeginWalk();
    list.Set(&a, Req(0), 0);
    EXPECT_EQ(list.size(), 2u);  // still in place while the walk runs
    EXPECT_EQ(list.NextDue(0, 100, INT32_MIN), 1u);
    list.EndWalk();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(a.RefCount(), 1u);
}

TEST(AppTimers, WhichTimerIsDue) {
    TestCallback a, b, c;
    TimerList list;
    list.Set(&a, Req(100, 0), 1000);
    list.Set(&b, Req(50, 1), 1000);
    ScriptTimer* tc = list.Set(&c, Req(10, -1), 1000);
    struct Case {
        uint64_t now;
        int minPriority;
        size_t from, want;
    } cases[] = {
        {1005, INT32_MIN, 0, 3},   // nothing due yet
        {1010, INT32_MIN, 0, 2},   // only c
        {1050, INT32_MIN, 0, 1},   // b first in list order
        {1050, INT32_MIN, 2, 2},   // continuing after b
        {1100, 0, 0, 0},           // c's priority -1 is below the running thread's 0
        {1100, 1, 0, 1},
        {1100, 2, 0, 3},
    };
    for (const Case& k : cases) EXPECT_EQ(list.NextDue(k.from, k.now, k.minPriority), k.want) << k.now;
    ++tc->runningInstances;  // a timer whose callback runs is not due again
    EXPECT_EQ(list.NextDue(2, 2000, INT32_MIN), 3u);
    EXPECT_EQ(list.MillisecondsUntilNextDue(1020), 30);
    --tc->runningInstances;
    EXPECT_EQ(list.MillisecondsUntilNextDue(1005), 5);
    EXPECT_EQ(list.MillisecondsUntilNextDue(5000), 0);
}

TEST(AppTimers, EnabledObserverSeesFirstAndLast) {
    static int on = 0, off = 0;
    on = off = 0;
    TestCallback a, b;
    TimerList list;
    list.SetEnabledObserver([](bool any) { (any ? on : off)++; });
    list.Set(&a, Req(10), 0);
    list.Set(&b, Req(10), 0);
    list.Set(&a, Req(0), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
    list.Set(&b, Req(0), 0);
    EXPECT_EQ(off, 1);
}
