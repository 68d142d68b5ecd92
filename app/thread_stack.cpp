#include "app/thread_stack.h"

#include <new>
#include <vector>

#include "app/interruption.h"

namespace tdw {

namespace {

struct Stack {
    // Before the stack exists, the current thread is this one record, which start-up fills
    // with the defaults and which becomes record 0.
    ThreadRecord startupRecord;
    app::ThreadControl startupControl;

    std::vector<ThreadRecord> records;
    std::vector<app::ThreadControl> controls;
    int depth = 0;   // index of the running record
    int count = 0;   // running pseudo-threads
    int maxThreads = 10;
    void (*observer)() = nullptr;

    bool exists() const { return !records.empty(); }
};

Stack& S() {
    static Stack s;
    return s;
}

}  // namespace

}  // namespace tdw

namespace tdw::app {

namespace detail {
ThreadRecord* g_currentRecord = nullptr;
ThreadControl* g_currentControl = nullptr;

void PointAtCurrent() {
    Stack& s = S();
    g_currentRecord = s.exists() ? &s.records[size_t(s.depth)] : &s.startupRecord;
    g_currentControl = s.exists() ? &s.controls[size_t(s.depth)] : &s.startupControl;
}
}  // namespace detail

namespace {
// After every change of the running record.
void Point() { detail::PointAtCurrent(); }
}  // namespace

ThreadSettings& DefaultSettings() {
    Stack& s = S();
    return s.exists() ? s.records[0].settings : s.startupRecord.settings;
}

bool AllocateThreadStack(int maxThreads) {
    Stack& s = S();
    if (maxThreads < 1) maxThreads = 1;
    size_t room = size_t(maxThreads) + 2;
    try {
        s.records.resize(room);
        s.controls.resize(room);
    } catch (const std::bad_alloc&) {
        s.records.clear();
        s.controls.clear();
        return false;
    }
    s.records[0] = std::move(s.startupRecord);
    s.controls[0] = s.startupControl;
    s.depth = 0;
    s.count = 0;
    s.maxThreads = maxThreads;
    Point();
    return true;
}

bool ThreadStackExists() { return S().exists(); }

void ResetThreadStackForTests() {
    Stack& s = S();
    s.records.clear();
    s.controls.clear();
    s.startupRecord = ThreadRecord{};
    s.startupControl = ThreadControl{};
    s.depth = s.count = 0;
    s.maxThreads = 10;
    Point();
}

int ThreadCount() { return S().count; }
int MaxThreads() { return S().maxThreads; }
int CurrentDepth() { return S().depth; }

ThreadRecord& RecordAt(int depth) { return S().records[size_t(depth)]; }
ThreadControl& ControlAt(int depth) { return S().controls[size_t(depth)]; }

bool BelowThreadLimit() { return S().count < S().maxThreads; }

namespace {

void InitRecord(int depth, int priority) {
    Stack& s = S();
    ThreadRecord& rec = s.records[size_t(depth)];
    ThreadSettings settings = s.records[0].settings;
    rec = ThreadRecord{};
    rec.settings = settings;
    rec.lastMessageCheck = 0;
    ThreadControl& ctl = s.controls[size_t(depth)];
    ctl = ThreadControl{};
    ctl.priority = priority;
    ctl.mayBeInterrupted = true;
    ApplyUninterruptibleRule();
}

void Notify() {
    if (S().observer) S().observer();
}

}  // namespace

bool StartThread(int priority, bool force) {
    Stack& s = S();
    if (!s.exists()) return false;
    if (size_t(s.depth) + 1 >= s.records.size()) return false;
    if (!force && s.count >= s.maxThreads) return false;
    ++s.count;
    ++s.depth;
    Point();
    InitRecord(s.depth, priority);
    Notify();
    return true;
}

void ReinitThread(int priority) {
    Stack& s = S();
    if (s.depth == 0) return;
    ThreadControl& ctl = s.controls[size_t(s.depth)];
    if (ctl.isPaused && Scheduler().pausedThreadCount > 0) --Scheduler().pausedThreadCount;
    InitRecord(s.depth, priority);
}

void PopThread() {
    Stack& s = S();
    if (s.depth == 0 || s.count == 0) return;
    ThreadControl& ctl = s.controls[size_t(s.depth)];
    if (ctl.isPaused && Scheduler().pausedThreadCount > 0) --Scheduler().pausedThreadCount;
    // Drops the pending exception and anything else the record holds.
    ThreadSettings keep = s.records[size_t(s.depth)].settings;
    s.records[size_t(s.depth)] = ThreadRecord{};
    s.records[size_t(s.depth)].settings = keep;
    ctl = ThreadControl{};
    --s.depth;
    --s.count;
    Point();
    Notify();
}

void BeginAutoExecuteThread() {
    Stack& s = S();
    s.count = 1;
    s.depth = 0;
    Point();
}

void EndAutoExecuteThread() {
    Stack& s = S();
    s.count = 0;
    s.depth = 0;
    Point();
    ThreadRecord& rec = s.records[0];
    rec.hasException = false;
    rec.exception = Value();
    rec.exceptionFlags = 0;
    s.controls[0].priority = kIdlePriority;
}

void SetThreadStateObserver(void (*observer)()) { S().observer = observer; }

}  // namespace tdw::app
