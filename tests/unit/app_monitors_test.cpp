// OnMessage's list rules and what keeps a script persistent.
#include <gtest/gtest.h>

#include "app/clipboard_callbacks.h"
#include "app/message_monitors.h"
#include "app/persistence.h"
#include "app/script_timers.h"
#include "app_test_support.h"

using namespace tdw::app;
using tdw::test::TestCallback;

TEST(AppMonitors, OrderMaximumAndRemoval) {
    CallbackList& list = MessageMonitors();
    list.Clear();
    TestCallback a, b, c;
    SetMessageMonitor(0x200, &a, false, 0);
    SetMessageMonitor(0x200, &b, true, 2);
    SetMessageMonitor(0x200, &c, true, -3);  // negative: in front, maximum 3
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).callback, &c);
    EXPECT_EQ(list.at(0).maxThreads, 3);
    EXPECT_EQ(list.at(1).callback, &a);
    EXPECT_EQ(list.at(1).maxThreads, 1);
    EXPECT_EQ(list.at(2).maxThreads, 2);
    // An existing pair only has its maximum changed (or kept when omitted).
    SetMessageMonitor(0x200, &a, true, 1000);
    SetMessageMonitor(0x200, &b, false, 0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(1).maxThreads, 255);
    EXPECT_EQ(list.at(2).maxThreads, 2);
    // The same callback for another message is another monitor.
    SetMessageMonitor(0x201, &a, true, -256);
    EXPECT_EQ(list.at(0).message, 0x201u);
    EXPECT_EQ(list.at(0).maxThreads, 255);
    SetMessageMonitor(0x200, &a, true, 0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.Find(&a, 0x200), -1);
    EXPECT_EQ(a.RefCount(), 2u);
    list.Clear();
    EXPECT_EQ(a.RefCount(), 1u);
}

TEST(AppPersistence, TheReasonsToStayAlive) {
    static bool windowVisible = false;
    static bool registered = false;
    if (!registered) {
        AddKeepAliveReason([] { return windowVisible; });
        registered = true;
    }
    SetPersistentFlag(false);
    EXPECT_FALSE(IsPersistent());  // monitors alone do not keep a script alive
    EXPECT_FALSE(SetPersistentFlag(true));
    EXPECT_TRUE(IsPersistent());
    EXPECT_TRUE(SetPersistentFlag(false));
    EXPECT_FALSE(IsPersistent());

    TestCallback cb;
    TimerRequest r;
    r.period = 100;
    ScriptTimer* t = ScriptTimers().Set(&cb, r, 0);
    EXPECT_TRUE(IsPersistent());
    ScriptTimers().Disable(t);  // a disabled timer does not count
    EXPECT_FALSE(IsPersistent());
    ScriptTimers().Clear();

    CallbackList::Entry e;
    e.callback = &cb;
    ClipboardCallbacks().Append(e);
    EXPECT_TRUE(IsPersistent());
    ClipboardCallbacks().Clear();

    windowVisible = true;
    EXPECT_TRUE(IsPersistent());
    windowVisible = false;
    EXPECT_FALSE(IsPersistent());
}
