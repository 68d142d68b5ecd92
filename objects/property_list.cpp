#include "objects/property_list.h"
#include "exec/memory_budget.h"
#include "objects/iobject.h"
#include "objects/value_util.h"

namespace tdw {

PropertyRecord::~PropertyRecord() {
    if (get) get->Release();
    if (set) set->Release();
    if (call) call->Release();
}

void PropertyRecord::Assign(IObject*& slot, IObject* fn) {
    if (fn) fn->AddRef();
    IObject* old = slot;
    slot = fn;
    if (old) old->Release();
}

PropEntry& PropEntry::operator=(PropEntry&& o) noexcept {
    if (this != &o) {
        name = std::move(o.name);
        sortKey = o.sortKey;
        PropertyRecord* old = prop;
        prop = o.prop;
        o.prop = nullptr;
        value = std::move(o.value);
        delete old;
    }
    return *this;
}

char16_t PropSortKey(StringView name) { return name.empty() ? 0 : FoldAscii(name[0]); }

size_t PropertyList::Find(StringView name, bool& found) const {
    char16_t key = PropSortKey(name);
    size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        const PropEntry& e = entries_[mid];
        int c = e.sortKey < key ? -1 : e.sortKey > key ? 1 : CompareNamesFolded(e.name, name);
        if (c == 0) {
            found = true;
            return mid;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid;
    }
    found = false;
    return lo;
}

uint64_t g_metaEntriesInserted = 0;

PropEntry& PropertyList::InsertAt(size_t pos, StringView name) {
    if (name.size() >= 5 && name[0] == u'_' && name[1] == u'_' &&
        (NamesEqual(name, u"__Get") || NamesEqual(name, u"__Set") || NamesEqual(name, u"__Call") ||
         NamesEqual(name, u"__Delete")))
        ++g_metaEntriesInserted;
    if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.empty() ? 4 : entries_.capacity() * 2);
    PropEntry e;
    e.name.assign(name);
    e.sortKey = PropSortKey(name);
    e.value = Value::Omitted();
    return *entries_.emplace(entries_.begin() + ptrdiff_t(pos), std::move(e));
}

void PropertyList::SetCapacity(size_t requested) {
    size_t cap = requested < entries_.size() ? entries_.size() : requested;
    if (cap == entries_.capacity()) return;
    CheckAllocation(cap, sizeof(PropEntry));
    std::vector<PropEntry> fresh;
    if (cap) fresh.reserve(cap);
    for (auto& e : entries_) fresh.push_back(std::move(e));
    entries_.swap(fresh);
}

}  // namespace tdw
