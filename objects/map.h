// Map: an associative array. Lookup goes through a hash index over the entries; the
// script-visible order — integer keys ascending, then object keys by address, then string
// keys in the map's case mode — is built from the entries when something reads by
// position (enumeration, Clone), and kept until a key is added or removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "objects/object.h"

namespace tdw {

enum class MapCaseMode : uint32_t { Sensitive = 0, Insensitive = 1, Locale = 2 };

struct MapEntry {
    Value key;    // Integer, Object or String
    Value value;  // Omitted = unset
    uint32_t hash = 0;
    char16_t sortKey = 0;  // first character of a string key in the case-sensitive mode, else 0
};

class Map : public Object {
public:
    Map();                      // base Map.Prototype
    explicit Map(Object* base);

    using Object::Invoke;
    ExecResult Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                      int count) override;

    MapCaseMode CaseMode() const { return MapCaseMode((flags_ & kObjMapCaseMask) >> kObjMapCaseShift); }
    // Only while empty (the caller checks).
    void SetCaseMode(MapCaseMode m) {
        flags_ = (flags_ & ~uint32_t(kObjMapCaseMask)) | (uint32_t(m) << kObjMapCaseShift);
    }

    size_t Count() const { return entries_.size(); }
    size_t Capacity() const { return entries_.capacity(); }
    // The entry at a position of the script-visible order.
    const MapEntry& EntryAt(size_t i);

    // Key access by value (integers and objects by identity, anything else by its text).
    MapEntry* Find(const Value& key);
    // Stores a value under a key, adding the key when new.
    void Set(const Value& key, const Value& value);
    // Removes a key; `removed` receives its value. False when absent.
    bool Remove(const Value& key, Value* removed);
    void Clear();
    // New capacity = max(requested, count); 0 on an empty map frees the storage.
    void SetCapacity(size_t requested);
    Map* CloneMap();

    static ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);

private:
    // A key in searchable form.
    struct Key {
        Value held;      // keeps the key's text or object alive while searching
        TokenKind kind;  // Integer, Object or String
        StringView text;
        uint32_t hash = 0;
    };
    void MakeKey(const Value& v, Key& key) const;
    uint32_t HashText(StringView text) const;
    bool SameKey(const MapEntry& e, const Key& key) const;
    // The hash slot holding the key, or the empty slot where it would go.
    size_t Probe(const Key& key, bool& found) const;
    size_t SlotOfIndex(uint32_t hash, uint32_t index) const;
    void RebuildIndex(size_t entryCapacity);
    void EraseSlot(size_t slot);
    void EnsureOrder();

    std::vector<MapEntry> entries_;  // in no particular order
    // Open addressing: (hash << 32) | (entry index + 1); 0 = empty. The hash beside the index
    // lets most mismatching probes skip the entry itself.
    std::vector<uint64_t> slots_;
    std::vector<uint32_t> order_;    // entry indexes in script-visible order
    bool orderValid_ = true;
};

void DefineMapMembers(Object* prototype);

// Locale-aware case-insensitive comparison (the platform's; ASCII folding elsewhere).
int LocaleCompareNoCase(StringView a, StringView b);
// Folds text the way LocaleCompareNoCase ignores case, for hashing.
String LocaleFoldCase(StringView text);

}  // namespace tdw
