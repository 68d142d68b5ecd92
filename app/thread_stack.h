// The stack of pseudo-threads. Record 0 is the auto-execute thread, which becomes the idle
// thread once the section ends; every event runs in a new record on top of the thread it
// interrupted and the record is popped when it finishes.
//
// The language core's ThreadRecord (exec/thread_state.h) holds what script code reads and
// writes; ThreadControl beside it holds the scheduling state only the app layer uses.
#pragma once
#include <cstdint>
#include "exec/thread_state.h"

namespace tdw::app {

struct ScriptTimer;

struct ThreadControl {
    int priority = 0;
    // Milliseconds after startTime during which the thread cannot be interrupted; -1 until
    // it is made interruptible explicitly (Critical).
    int uninterruptibleDuration = 0;
    uint32_t startTime = 0;
    uint32_t uninterruptedLineCount = 0;  // lines run while uninterruptible
    bool mayBeInterrupted = true;
    bool isPaused = false;
    ScriptTimer* currentTimer = nullptr;  // the timer that launched this thread
    uintptr_t lastFoundWindow = 0;
    uintptr_t dialogWindow = 0;           // a MsgBox shown by this thread
    uintptr_t dialogOwner = 0;
    bool msgBoxTimedOut = false;
    bool inDialogDispatch = false;
    uint32_t messageBeingDispatched = 0;
};

namespace detail {
// Kept pointing at the running record and its control; read before every line. Null only
// until the first use sets them.
extern ThreadRecord* g_currentRecord;
extern ThreadControl* g_currentControl;
void PointAtCurrent();
}  // namespace detail

// The running thread's record (CurrentThread() of exec/thread_state.h forwards here). Before
// the stack exists it is one start-up record that start-up fills with the defaults.
inline ThreadRecord& CurrentRecord() {
    if (!detail::g_currentRecord) detail::PointAtCurrent();
    return *detail::g_currentRecord;
}
inline ThreadControl& CurrentControl() {
    if (!detail::g_currentControl) detail::PointAtCurrent();
    return *detail::g_currentControl;
}
// The settings every new thread starts with: record 0's (DefaultThreadSettings()).
ThreadSettings& DefaultSettings();

// Allocates room for maxThreads + 2 records and copies the start-up record into record 0,
// which becomes current. False when the memory cannot be had.
bool AllocateThreadStack(int maxThreads);
bool ThreadStackExists();
// Drops the stack again (tests, and running another script in this process).
void ResetThreadStackForTests();

// Number of running pseudo-threads: 0 while idle, 1 while only the auto-execute section runs.
int ThreadCount();
// The #MaxThreads value the stack was sized for.
int MaxThreads();
// 0 for the idle/auto-execute record; ThreadCount() when idle-based, one less during the
// auto-execute section.
int CurrentDepth();

ThreadRecord& RecordAt(int depth);
ThreadControl& ControlAt(int depth);

// True when another thread record is available: the count is below the maximum.
bool BelowThreadLimit();

// Pushes a new pseudo-thread: fresh state, settings copied from record 0, the priority,
// and the uninterruptibility rule. `force` allows the two spare records (exit callbacks).
// Returns false only when no record is left at all.
bool StartThread(int priority, bool force = false);
// Gives the running record a fresh start again (several timers or callbacks in one pass).
void ReinitThread(int priority);
// Pops the running pseudo-thread (EndThread in app/thread_launch.h also decides whether the
// script exits).
void PopThread();

// The auto-execute section counts as thread 1 on record 0.
void BeginAutoExecuteThread();
// The section is over: the count returns to 0 and record 0 becomes the idle thread.
void EndAutoExecuteThread();

// Called after every thread start and end (the tray icon shows the pause state).
void SetThreadStateObserver(void (*observer)());

}  // namespace tdw::app
