// An ordered list of script callbacks (OnExit, OnClipboardChange, message monitors, OnError)
// that stays consistent while it is being walked: a callback may add or remove entries,
// including itself, and every walk in progress is adjusted so that no entry runs twice, no
// entry that was present is skipped, and entries added meanwhile wait for the next walk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tdw {
class IObject;
}

namespace tdw::app {

class CallbackList {
public:
    struct Entry {
        IObject* callback = nullptr;  // one reference held by the list
        uint32_t message = 0;         // message monitors: the message watched
        uint8_t running = 0;          // message monitors: threads running this entry
        uint8_t maxThreads = 1;       // message monitors: how many may run at once
    };

    class Walk;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList();

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Entry& at(size_t i) { return items_[i]; }

    // Index of the entry for this callback (and message), or -1.
    long Find(IObject* callback, uint32_t message = 0) const;
    // Adds a reference to entry.callback.
    void Insert(size_t pos, const Entry& entry);
    void Append(const Entry& entry) { Insert(items_.size(), entry); }
    // Releases the entry's reference (after the entry is out of the list).
    void Remove(size_t pos);
    void Clear();
    // Drops the record of walks in progress: their frames were abandoned when a run ended
    // inside a callback (running another script in this process).
    void ForgetWalks() { walks_.clear(); }

private:
    std::vector<Entry> items_;
    std::vector<Walk*> walks_;
};

// One pass over the entries present when it started, in order.
class CallbackList::Walk {
public:
    explicit Walk(CallbackList& list);
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Moves to the next entry; false when the pass is over.
    bool Next();
    // The entry last moved to, or null when it was removed meanwhile.
    Entry* Current();

private:
    friend class CallbackList;
    static constexpr size_t kGone = size_t(-1);
    CallbackList& list_;
    size_t next_ = 0;
    size_t left_;
    size_t current_ = kGone;
};

}  // namespace tdw::app
