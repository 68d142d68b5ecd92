/*
 * Holds counted references to callbacks in order and repairs the position of each registered walk
 * whenever entries move. Insert and Remove both adjust the walks, and Clear goes through Remove,
 * so items and walks change together. A walk registers itself when built and leaves the record
 * when destroyed.
 */
#include "app/callback_list.h"

#include <algorithm>

#include "objects/iobject.h"

namespace tdw::app {

CallbackList::~CallbackList() { Clear(); }

long CallbackList::Find(IObject* callback, uint32_t message) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].callback == callback && items_[i].message == message) return long(i);
    return -1;
}

void CallbackList::Insert(size_t pos, const Entry& entry) {
    if (pos > items_.size()) pos = items_.size();
    entry.callback->AddRef();
    items_.insert(items_.begin() + long(pos), entry);
    for (Walk* w : walks_) {
        if (w->current_ != Walk::kGone && pos <= w->current_) ++w->current_;
        // An entry inserted at or before the walk's position was not there when it started.
        if (pos <= w->next_) ++w->next_;
    }
}

void CallbackList::Remove(size_t pos) {
    if (pos >= items_.size()) return;
    IObject* callback = items_[pos].callback;
    items_.erase(items_.begin() + long(pos));
    // With entries A B C and a walk on A (current 0, next 1, left 2), removing A gives next 0 and
    // left 2, so B still follows; removing C instead gives left 1.
    for (Walk* w : walks_) {
        if (w->current_ != Walk::kGone) {
            if (pos == w->current_) w->current_ = Walk::kGone;
            else if (pos < w->current_) --w->current_;
        }
        if (pos < w->next_) --w->next_;
        else if (pos < w->next_ + w->left_) --w->left_;
    }
    // Last: releasing may run script code that changes the list again.
    callback->Release();
}

void CallbackList::Clear() {
    while (!items_.empty()) Remove(items_.size() - 1);
}

CallbackList::Walk::Walk(CallbackList& list) : list_(list), left_(list.items_.size()) {
    list_.walks_.push_back(this);
}

CallbackList::Walk::~Walk() {
    auto& walks = list_.walks_;
    walks.erase(std::find(walks.begin(), walks.end(), this));
}

bool CallbackList::Walk::Next() {
    if (left_ == 0 || next_ >= list_.items_.size()) {
        current_ = kGone;
        return false;
    }
    current_ = next_++;
    --left_;
    return true;
}

CallbackList::Entry* CallbackList::Walk::Current() {
    // Looked up again on each call, since a change to the list may have moved the entries.
    return current_ == kGone ? nullptr : &list_.items_[current_];
}

}  // namespace tdw::app
