// The own-property list of an Object: entries kept sorted by a folded first character and
// then by the ASCII-case-insensitive whole name, so lookup is a binary search.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "exec/value.h"

namespace tdw {

class IObject;

// A dynamic property: its accessors and method, each a strong reference or null.
struct PropertyRecord {
    IObject* get = nullptr;
    IObject* set = nullptr;
    IObject* call = nullptr;
    int minParams = -1;   // kept for the loader's own bookkeeping; not used by lookup
    int paramCount = -1;  // parameters besides "this" (and the value); -1 = not declared

    PropertyRecord() = default;
    PropertyRecord(const PropertyRecord&) = delete;
    PropertyRecord& operator=(const PropertyRecord&) = delete;
    ~PropertyRecord();
    // Replaces one slot, taking a new reference to `fn` (may be null).
    static void Assign(IObject*& slot, IObject* fn);
};

struct PropEntry {
    String name;
    char16_t sortKey = 0;          // first character, ASCII folded
    PropertyRecord* prop = nullptr;  // non-null: a dynamic property (then `value` is unused)
    Value value;                   // Omitted = a slot with no value (unset)

    PropEntry() = default;
    PropEntry(PropEntry&& o) noexcept
        : name(std::move(o.name)), sortKey(o.sortKey), prop(o.prop), value(std::move(o.value)) {
        o.prop = nullptr;
    }
    PropEntry& operator=(PropEntry&& o) noexcept;
    ~PropEntry() { delete prop; }
    bool IsProperty() const { return prop != nullptr; }
};

char16_t PropSortKey(StringView name);

// Counts insertions of entries named like a meta-function (__Get, __Set, __Call, __Delete)
// into any list: Object caches that a chain has none, valid while this count stays the same.
extern uint64_t g_metaEntriesInserted;

class PropertyList {
public:
    // Index of the entry named `name`, or the position where it would be inserted.
    size_t Find(StringView name, bool& found) const;
    PropEntry* Get(StringView name) {
        bool found;
        size_t i = Find(name, found);
        return found ? &entries_[i] : nullptr;
    }
    // Inserts a new entry (its name copied) at a position returned by Find.
    PropEntry& InsertAt(size_t pos, StringView name);
    void RemoveAt(size_t pos) { entries_.erase(entries_.begin() + ptrdiff_t(pos)); }
    void Clear() { std::vector<PropEntry>().swap(entries_); }

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    size_t Capacity() const { return entries_.capacity(); }
    // New capacity = max(requested, count); 0 with no entries frees the list.
    void SetCapacity(size_t requested);
    PropEntry& At(size_t i) { return entries_[i]; }
    const PropEntry& At(size_t i) const { return entries_[i]; }

private:
    std::vector<PropEntry> entries_;
};

}  // namespace tdw
