// The thread stack and the interruption rules: limits, fresh records with inherited
// settings, the uninterruptible period, Critical and the line-count limit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/interruption.h"
#include "app/thread_stack.h"

using namespace tdw;
using namespace tdw::app;

namespace {

// Clears the global thread stack and scheduler before and after each test, so no limit, record or
// switch carries over. It allocates nothing, because each test picks its own limit and one of them
// works with the record that exists before allocation.
class AppThreads : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThreadStackForTests();
        Scheduler() = SchedulerState{};
    }
    void TearDown() override {
        ResetThreadStackForTests();
        Scheduler() = SchedulerState{};
    }
};

}  // namespace

TEST_F(AppThreads, StartupRecordBecomesRecordZero) {
    // The current record is usable before the stack exists, and settings made that early must
    // survive the allocation.
    CurrentRecord().settings.winDelay = 77;
    DefaultSettings().keyDelay = 3;
    ASSERT_TRUE(AllocateThreadStack(4));
    EXPECT_EQ(&CurrentRecord(), &RecordAt(0));
    EXPECT_EQ(CurrentRecord().settings.winDelay, 77);
    EXPECT_EQ(DefaultSettings().keyDelay, 3);
    EXPECT_EQ(ThreadCount(), 0);
}

TEST_F(AppThreads, NewThreadsCopyRecordZerosSettingsAndStartFresh) {
    ASSERT_TRUE(AllocateThreadStack(4));
    RecordAt(0).settings.titleMatchMode = 3;
    // Loop state belongs to the running thread, so unlike the settings this 9 must not reach the
    // new one.
    RecordAt(0).loop.index = 9;
    ASSERT_TRUE(StartThread(5));
    EXPECT_EQ(ThreadCount(), 1);
    EXPECT_EQ(CurrentDepth(), 1);
    EXPECT_EQ(CurrentRecord().settings.titleMatchMode, 3);
    EXPECT_EQ(CurrentRecord().loop.index, 0);
    EXPECT_EQ(CurrentControl().priority, 5);
    // A setting changed by the thread does not leak back.
    CurrentRecord().settings.titleMatchMode = 1;
    // Leaves an exception behind on purpose: the next thread starts at the same depth and must not
    // see it.
    CurrentRecord().hasException = true;
    CurrentRecord().exception = Value(u"boom");
    PopThread();
    EXPECT_EQ(ThreadCount(), 0);
    EXPECT_EQ(CurrentRecord().settings.titleMatchMode, 3);
    ASSERT_TRUE(StartThread(0));
    EXPECT_FALSE(CurrentRecord().hasException);
    EXPECT_TRUE(CurrentRecord().exception.IsString() && CurrentRecord().exception.text().empty());
}

TEST_F(AppThreads, ThreadLimitAndTheTwoSpareRecords) {
    // A limit of 2 gives four records: record 0, two for ordinary threads and one more that only a
    // forced start reaches. Force passes the limit but not the end of the records, and refused
    // starts leave the count at 3.
    ASSERT_TRUE(AllocateThreadStack(2));
    EXPECT_TRUE(StartThread(0));
    EXPECT_TRUE(StartThread(0));
    EXPECT_FALSE(BelowThreadLimit());
    EXPECT_FALSE(StartThread(0));
    EXPECT_TRUE(StartThread(0, /*force=*/true));  // exit callbacks may still run
    EXPECT_FALSE(StartThread(0, /*force=*/true));  // records 0..3 are all in use
    EXPECT_EQ(ThreadCount(), 3);
}

TEST_F(AppThreads, AutoExecuteSectionIsThreadOneOnRecordZero) {
    ASSERT_TRUE(AllocateThreadStack(3));
    // The auto-execute section counts as a thread but stays on record 0, so count and depth differ
    // by one until it ends: 1 and 0 here, then 2 and 1 with a thread on top.
    BeginAutoExecuteThread();
    EXPECT_EQ(ThreadCount(), 1);
    EXPECT_EQ(CurrentDepth(), 0);
    ASSERT_TRUE(StartThread(0));
    EXPECT_EQ(ThreadCount(), 2);
    EXPECT_EQ(CurrentDepth(), 1);
    PopThread();
    EndAutoExecuteThread();
    EXPECT_EQ(ThreadCount(), 0);
    EXPECT_EQ(CurrentControl().priority, kIdlePriority);
}

TEST_F(AppThreads, NewThreadIsUninterruptibleUntilTimeAndALineHavePassed) {
    ASSERT_TRUE(AllocateThreadStack(3));
    EXPECT_TRUE(IsInterruptible());  // idle
    // Set before StartThread, which gives the new thread its uninterruptible duration.
    Scheduler().uninterruptibleTime = 1;
    ASSERT_TRUE(StartThread(0));
    EXPECT_FALSE(CurrentControl().mayBeInterrupted);
    EXPECT_EQ(CurrentControl().uninterruptibleDuration, 1);
    // The tick count is coarse (a system tick): wait until it has really moved on.
    for (uint32_t start = Tick32(); Tick32() - start < 2;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(IsInterruptible());  // no line has run yet
    CountUninterruptedLine();
    EXPECT_TRUE(IsInterruptible());
}

TEST_F(AppThreads, LineCountLimitEndsTheUninterruptiblePeriod) {
    ASSERT_TRUE(AllocateThreadStack(3));
    Scheduler().uninterruptibleTime = -1;  // forever by time
    Scheduler().uninterruptibleLineCount = 2;
    ASSERT_TRUE(StartThread(0));
    EXPECT_EQ(CurrentControl().uninterruptibleDuration, -1);
    CountUninterruptedLine();
    CountUninterruptedLine();
    // Two lines only equal the limit of 2, which is not enough; the third exceeds it.
    EXPECT_FALSE(IsInterruptible());
    CountUninterruptedLine();  // the count now exceeds the limit
    EXPECT_TRUE(IsInterruptible());
}

TEST_F(AppThreads, ZeroTimeOrCountMeansInterruptibleAtOnce) {
    ASSERT_TRUE(AllocateThreadStack(3));
    // Either value at zero is enough by itself: the first pair has no time but 1000 lines, the
    // second 17 ms but no lines.
    for (auto [time, lines] : {std::pair{0, 1000}, std::pair{17, 0}}) {
        Scheduler().uninterruptibleTime = time;
        Scheduler().uninterruptibleLineCount = lines;
        ASSERT_TRUE(StartThread(0));
        EXPECT_TRUE(IsInterruptible()) << time << " " << lines;
        PopThread();
    }
}

TEST_F(AppThreads, CriticalHoldsUntilTurnedOff) {
    ASSERT_TRUE(AllocateThreadStack(3));
    // Without an uninterruptible period the thread starts out interruptible, so the blocking seen
    // later comes from Critical alone.
    Scheduler().uninterruptibleTime = 0;
    ASSERT_TRUE(StartThread(0));
    EXPECT_TRUE(IsInterruptible());
    MakeCritical(-5);
    EXPECT_TRUE(CurrentRecord().settings.isCritical);
    EXPECT_EQ(CurrentRecord().settings.messageCheckInterval, -5);
    for (int i = 0; i < 5000; ++i) CountUninterruptedLine();  // lines do not count while critical
    EXPECT_FALSE(IsInterruptible());
    EndCritical();
    // Ending Critical also replaces the interval of -5 that MakeCritical stored, so it does not
    // outlast the critical stretch.
    EXPECT_EQ(CurrentRecord().settings.messageCheckInterval, 5);
    EXPECT_TRUE(IsInterruptible());
}

TEST_F(AppThreads, CriticalLeftOnByRecordZeroMakesEveryNewThreadCritical) {
    ASSERT_TRUE(AllocateThreadStack(3));
    RecordAt(0).settings.isCritical = true;
    RecordAt(0).settings.messageCheckInterval = 16;
    // Zero time would normally make the new thread interruptible at once; the critical setting
    // copied from record 0 overrides that with a duration of -1, which has no end by time.
    Scheduler().uninterruptibleTime = 0;
    ASSERT_TRUE(StartThread(0));
    EXPECT_FALSE(CurrentControl().mayBeInterrupted);
    EXPECT_EQ(CurrentControl().uninterruptibleDuration, -1);
}

TEST_F(AppThreads, GlobalSwitchesBlockInterruption) {
    ASSERT_TRUE(AllocateThreadStack(3));
    Scheduler().interruptionAllowed = false;
    EXPECT_FALSE(IsInterruptible());
    // Turned back on before the menu switch is set, so that each switch is shown to block by
    // itself, even with no thread running.
    Scheduler().interruptionAllowed = true;
    Scheduler().menuVisible = true;
    EXPECT_FALSE(IsInterruptible());
}
