#include "app/script_timers.h"

#include <algorithm>
#include <climits>

#include "objects/iobject.h"

namespace tdw::app {

namespace {
int ClampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}
// |period|, kept within 32 bits.
int PeriodMagnitude(int64_t v) {
    if (v < 0) v = v == INT64_MIN ? INT64_MAX : -v;
    return v > INT_MAX ? INT_MAX : int(v);
}
}  // namespace

TimerList::~TimerList() { Clear(); }

ScriptTimer* TimerList::Find(IObject* callback) const {
    for (const auto& t : timers_)
        if (t->callback == callback && !t->deleted) return t.get();
    return nullptr;
}

void TimerList::Enable(ScriptTimer* t) {
    if (t->enabled) return;
    t->enabled = true;
    if (++enabledCount_ == 1 && observer_) observer_(true);
}

void TimerList::Disable(ScriptTimer* t) {
    if (!t->enabled) return;
    t->enabled = false;
    if (--enabledCount_ == 0 && observer_) observer_(false);
}

ScriptTimer* TimerList::Set(IObject* callback, const TimerRequest& request, uint64_t now) {
    ScriptTimer* t = Find(callback);
    if (request.period && *request.period == 0) {
        if (t) Delete(t);
        return nullptr;
    }
    if (!t) {
        auto fresh = std::make_unique<ScriptTimer>();
        callback->AddRef();
        fresh->callback = callback;
        t = fresh.get();
        timers_.push_back(std::move(fresh));
    }
    bool wasEnabled = t->enabled;
    if (!wasEnabled) {
        // A new or re-enabled timer: what was passed, else the defaults.
        t->period = request.period ? PeriodMagnitude(*request.period) : kDefaultTimerPeriod;
        t->runOnce = request.period && *request.period < 0;
        t->priority = request.priority ? ClampToInt(*request.priority) : 0;
        Enable(t);
    } else {
        if (request.period) {
            t->period = PeriodMagnitude(*request.period);
            t->runOnce = *request.period < 0;
        }
        if (request.priority) t->priority = ClampToInt(*request.priority);
    }
    // Changing only the priority of a running timer does not restart its period.
    bool priorityOnly = request.priority && !request.period;
    if (!wasEnabled || !priorityOnly) t->lastRun = now;
    return t;
}

void TimerList::Delete(ScriptTimer* t) {
    Disable(t);
    t->deleted = true;
    needSweep_ = true;
    Sweep();
}

void TimerList::FinishRun(ScriptTimer* t) {
    if (!t->enabled && !t->deleted) Delete(t);
    else if (t->deleted) Sweep();
}

void TimerList::EndWalk() {
    if (walks_ > 0) --walks_;
    Sweep();
}

void TimerList::Sweep() {
    if (walks_ > 0 || !needSweep_) return;
    needSweep_ = false;
    std::vector<IObject*> released;
    auto keep = std::stable_partition(timers_.begin(), timers_.end(), [&](const std::unique_ptr<ScriptTimer>& t) {
        if (!t->deleted) return true;
        if (t->runningInstances > 0) {
            needSweep_ = true;
            return true;
        }
        return false;
    });
    for (auto it = keep; it != timers_.end(); ++it) released.push_back((*it)->callback);
    timers_.erase(keep, timers_.end());
    // Releasing may run script code (__Delete) that sets timers again.
    for (IObject* cb : released) cb->Release();
}

size_t TimerList::NextDue(size_t from, uint64_t now, int minPriority) const {
    for (size_t i = from; i < timers_.size(); ++i) {
        const ScriptTimer& t = *timers_[i];
        if (t.enabled && !t.deleted && t.runningInstances == 0 && t.priority >= minPriority &&
            now - t.lastRun >= uint64_t(t.period))
            return i;
    }
    return timers_.size();
}

int64_t TimerList::MillisecondsUntilNextDue(uint64_t now) const {
    int64_t best = -1;
    for (const auto& p : timers_) {
        const ScriptTimer& t = *p;
        if (!t.enabled || t.deleted || t.runningInstances > 0) continue;
        uint64_t due = t.lastRun + uint64_t(t.period);
        int64_t wait = due > now ? int64_t(due - now) : 0;
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void TimerList::Clear() {
    for (auto& t : timers_) t->enabled = false;
    enabledCount_ = 0;
    std::vector<std::unique_ptr<ScriptTimer>> old;
    old.swap(timers_);
    for (auto& t : old) t->callback->Release();
}

TimerList& ScriptTimers() {
    static TimerList list;
    return list;
}

}  // namespace tdw::app
