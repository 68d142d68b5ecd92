#include "objects/map.h"
#include "exec/memory_budget.h"
#include <algorithm>
#include "exec/errors.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

Map::Map() : Object(ProtoOf(BuiltInClass::Map)) {}
Map::Map(Object* base) : Object(base) {}

namespace {
inline uint32_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return uint32_t(x);
}
inline uint64_t Fnv(uint64_t h, char16_t c) { return (h ^ c) * 1099511628211ULL; }
constexpr uint64_t kFnvStart = 1469598103934665603ULL;
inline uint64_t SlotValue(uint32_t hash, uint32_t index) { return (uint64_t(hash) << 32) | (index + 1); }
int KindRank(TokenKind k) { return k == TokenKind::Integer ? 0 : k == TokenKind::Object ? 1 : 2; }
}  // namespace

uint32_t Map::HashText(StringView text) const {
    uint64_t h = kFnvStart;
    switch (CaseMode()) {
        case MapCaseMode::Sensitive:
            for (char16_t c : text) h = Fnv(h, c);
            break;
        case MapCaseMode::Insensitive:
            for (char16_t c : text) h = Fnv(h, FoldAscii(c));
            break;
        case MapCaseMode::Locale:
            for (char16_t c : LocaleFoldCase(text)) h = Fnv(h, c);
            break;
    }
    return Mix(h);
}

void Map::MakeKey(const Value& v, Key& key) const {
    key.held = Resolve(v);
    switch (key.held.kind()) {
        case TokenKind::Integer:
            key.kind = TokenKind::Integer;
            key.hash = Mix(uint64_t(key.held.integer()));
            return;
        case TokenKind::Object:
            key.kind = TokenKind::Object;
            key.hash = Mix(reinterpret_cast<uintptr_t>(key.held.object()));
            return;
        case TokenKind::String: break;
        case TokenKind::Float: key.held = Value(FormatFloat(key.held.flt())); break;
        default: key.held = Value(); break;
    }
    key.kind = TokenKind::String;
    key.text = key.held.text();
    key.hash = HashText(key.text);
}

bool Map::SameKey(const MapEntry& e, const Key& key) const {
    if (e.key.kind() != key.kind) return false;
    switch (key.kind) {
        case TokenKind::Integer: return e.key.integer() == key.held.integer();
        case TokenKind::Object: return e.key.object() == key.held.object();
        default: break;
    }
    switch (CaseMode()) {
        case MapCaseMode::Sensitive: return e.key.text() == key.text;
        case MapCaseMode::Insensitive: return NamesEqual(e.key.text(), key.text);
        case MapCaseMode::Locale: return LocaleCompareNoCase(e.key.text(), key.text) == 0;
    }
    return false;
}

size_t Map::Probe(const Key& key, bool& found) const {
    found = false;
    if (slots_.empty()) return 0;
    const size_t mask = slots_.size() - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        uint64_t s = slots_[i];
        if (!s) return i;
        if (uint32_t(s >> 32) == key.hash && SameKey(entries_[uint32_t(s) - 1], key)) {
            found = true;
            return i;
        }
    }
}

size_t Map::SlotOfIndex(uint32_t hash, uint32_t index) const {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (uint32_t(slots_[i]) != index + 1) i = (i + 1) & mask;
    return i;
}

void Map::RebuildIndex(size_t entryCapacity) {
    size_t size = 8;
    while (size < entryCapacity * 2) size *= 2;
    slots_.assign(size, 0);
    const size_t mask = size - 1;
    for (uint32_t idx = 0; idx < entries_.size(); ++idx) {
        size_t i = entries_[idx].hash & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = SlotValue(entries_[idx].hash, idx);
    }
}

// Backward-shift deletion keeps every remaining key reachable from its home slot.
void Map::EraseSlot(size_t i) {
    const size_t mask = slots_.size() - 1;
    for (size_t j = i;;) {
        j = (j + 1) & mask;
        if (!slots_[j]) break;
        size_t home = uint32_t(slots_[j] >> 32) & mask;
        bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = 0;
}

void Map::EnsureOrder() {
    if (orderValid_ && order_.size() == entries_.size()) return;
    order_.resize(entries_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    const MapCaseMode mode = CaseMode();
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Value& x = entries_[a].key;
        const Value& y = entries_[b].key;
        int rx = KindRank(x.kind()), ry = KindRank(y.kind());
        if (rx != ry) return rx < ry;
        if (rx == 0) return x.integer() < y.integer();
        if (rx == 1) return reinterpret_cast<uintptr_t>(x.object()) < reinterpret_cast<uintptr_t>(y.object());
        switch (mode) {
            case MapCaseMode::Sensitive: return x.text() < y.text();
            case MapCaseMode::Insensitive: return CompareNamesFolded(x.text(), y.text()) < 0;
            case MapCaseMode::Locale: return LocaleCompareNoCase(x.text(), y.text()) < 0;
        }
        return false;
    });
    orderValid_ = true;
}

const MapEntry& Map::EntryAt(size_t i) {
    EnsureOrder();
    return entries_[order_[i]];
}

MapEntry* Map::Find(const Value& keyValue) {
    Key key;
    MakeKey(keyValue, key);
    bool found;
    size_t slot = Probe(key, found);
    return found ? &entries_[uint32_t(slots_[slot]) - 1] : nullptr;
}

void Map::Set(const Value& keyValue, const Value& value) {
    Key key;
    MakeKey(keyValue, key);
    bool found;
    size_t slot = Probe(key, found);
    if (found) {
        entries_[uint32_t(slots_[slot]) - 1].value = Resolve(value);
        return;
    }
    // The index must stay at most half full; it can lag behind the entries' capacity when an
    // earlier rebuild failed for lack of memory.
    if (entries_.size() == entries_.capacity() || slots_.size() < 2 * (entries_.size() + 1)) {
        size_t cap = entries_.capacity();
        size_t grown = entries_.size() < cap ? cap : (cap ? cap * 2 : 4);
        CheckAllocation(grown, sizeof(MapEntry) + 2 * sizeof(slots_[0]));
        entries_.reserve(grown);
        RebuildIndex(grown);
        slot = Probe(key, found);
    }
    MapEntry e;
    e.hash = key.hash;
    if (key.kind == TokenKind::String) {
        // Keep the key's own block only when it carries no spare room.
        TextBlock* b = key.held.block();
        e.key = b->capacity == b->length ? key.held : Value(key.text);
        if (CaseMode() == MapCaseMode::Sensitive && !key.text.empty()) e.sortKey = key.text[0];
    } else {
        e.key = key.held;
    }
    e.value = Resolve(value);
    entries_.push_back(std::move(e));
    slots_[slot] = SlotValue(key.hash, uint32_t(entries_.size() - 1));
    orderValid_ = false;
}

bool Map::Remove(const Value& keyValue, Value* removed) {
    Key key;
    MakeKey(keyValue, key);
    bool found;
    size_t slot = Probe(key, found);
    if (!found) return false;
    uint32_t idx = uint32_t(slots_[slot]) - 1;
    uint32_t last = uint32_t(entries_.size() - 1);
    MapEntry gone = std::move(entries_[idx]);
    EraseSlot(slot);
    if (idx != last) {
        slots_[SlotOfIndex(entries_[last].hash, last)] = SlotValue(entries_[last].hash, idx);
        entries_[idx] = std::move(entries_[last]);
    }
    entries_.pop_back();
    orderValid_ = false;
    // The removed key and value are released now that the map is consistent again.
    if (removed) *removed = gone.value.IsOmitted() ? Value() : std::move(gone.value);
    return true;
}

void Map::Clear() {
    std::vector<MapEntry> gone;
    gone.swap(entries_);
    std::vector<uint64_t>().swap(slots_);
    order_.clear();
    orderValid_ = true;
}

void Map::SetCapacity(size_t requested) {
    size_t cap = requested < entries_.size() ? entries_.size() : requested;
    if (cap == entries_.capacity()) return;
    CheckAllocation(cap, sizeof(MapEntry) + 2 * sizeof(slots_[0]));
    std::vector<MapEntry> fresh;
    if (cap) fresh.reserve(cap);
    for (auto& e : entries_) fresh.push_back(std::move(e));
    entries_.swap(fresh);
    if (cap) RebuildIndex(cap);
    else std::vector<uint64_t>().swap(slots_);
}

Map* Map::CloneMap() {
    auto* copy = new Map(base_);
    copy->CopyOwnPropsFrom(*this);
    copy->SetCaseMode(CaseMode());
    copy->entries_ = entries_;
    copy->slots_ = slots_;
    copy->order_ = order_;
    copy->orderValid_ = orderValid_;
    return copy;
}

namespace {
enum MapMember { kItem, kCapacity, kCaseSense, kCount, kEnum, kSet, kClear, kClone, kDelete, kGet, kHas };

Value Readable(const Value& cell) { return cell.IsOmitted() ? Value() : cell; }

// A key that is not there: the default argument, else the map's Default property,
// else KeyError.
ExecResult MissingKey(Map* m, ResultToken& result, const Value& key, const Value* defaultArg) {
    if (defaultArg && !defaultArg->IsOmitted()) {
        Value d = Resolve(*defaultArg);
        if (!d.IsOmitted()) {
            result.value = std::move(d);
            return ExecResult::Ok;
        }
    }
    Value self = Value::FromObject(m);
    ExecResult r = m->Object::Invoke(result, kInvokeGet, u"Default", self, nullptr, 0);
    if (r != NotHandled) return r;
    return ThrowError(ErrorClass::KeyError, u"Key not found.", ValueText(key));
}

ExecResult GetItem(Map* m, ResultToken& result, const Value& key, const Value* defaultArg) {
    if (MapEntry* e = m->Find(key)) {
        result.value = Readable(e->value);
        return ExecResult::Ok;
    }
    return MissingKey(m, result, key, defaultArg);
}

ExecResult ProduceEntry(Object* target, int64_t& index, Value* first, Value* second, int count) {
    auto* m = static_cast<Map*>(target);
    if (index < 0 || size_t(index) >= m->Count()) return ExecResult::CondFalse;
    MapEntry e = m->EntryAt(size_t(index));  // a copy: assigning may change the map
    TDW_TRY(AssignToReference(first, e.key));
    if (count >= 2) TDW_TRY(AssignToReference(second, Readable(e.value)));
    return ExecResult::CondTrue;
}

ExecResult SetPairs(Map* m, Value** params, int count) {
    if (count % 2) return ThrowError(ErrorClass::Error, u"Invalid number of parameters.");
    if (m->Count() == m->Capacity() && count) m->SetCapacity(m->Capacity() + size_t(count) / 2);
    for (int i = 0; i < count; i += 2) {
        Value key = Resolve(*params[i]);
        Value value = Resolve(*params[i + 1]);
        if (key.IsOmitted() || value.IsOmitted()) continue;
        m->Set(key, value);
    }
    return ExecResult::Ok;
}

ExecResult SetCaseSense(Map* m, const Value& v) {
    if (m->Count()) return ThrowError(ErrorClass::Error, u"Map must be empty");
    String text = ValueText(v);
    if (NamesEqual(text, u"On") || text == u"1") m->SetCaseMode(MapCaseMode::Sensitive);
    else if (NamesEqual(text, u"Off") || text == u"0") m->SetCaseMode(MapCaseMode::Insensitive);
    else if (NamesEqual(text, u"Locale")) m->SetCaseMode(MapCaseMode::Locale);
    else return ThrowError(ErrorClass::ValueError, u"Invalid value.", text);
    return ExecResult::Ok;
}
}  // namespace

ExecResult Map::Invoke(ResultToken& result, int flags, const char16_t* name, Value& thisValue, Value** params,
                       int count) {
    Object* proto = detail::g_protos[int(BuiltInClass::Map)];
    if (!name && base_ == proto && props_.Empty() && !(proto->Flags() & kObjTouched)) {
        int kind = flags & kInvokeTypeMask;
        if (kind == kInvokeGet && count == 1) return GetItem(this, result, *params[0], nullptr);
        if (kind == kInvokeSet && count == 2) {
            Set(*params[0], *params[1]);
            return ExecResult::Ok;
        }
    }
    return Object::Invoke(result, flags, name, thisValue, params, count);
}

ExecResult Map::Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* m = static_cast<Map*>(self);
    switch (id) {
        case kItem:
            if (kind == kCallSetter) {
                m->Set(*params[1], *params[0]);
                return ExecResult::Ok;
            }
            return GetItem(m, result, *params[0], nullptr);
        case kGet: return GetItem(m, result, *params[0], count > 1 ? params[1] : nullptr);
        case kCapacity: {
            if (kind == kCallSetter) {
                Value n;
                if (!ValueToNumber(*params[0], n)) return ThrowTypeError(u"Number", *params[0]);
                int64_t want = ValueToInteger(n);
                m->SetCapacity(want < 0 ? 0 : size_t(want));
            }
            result.SetInt(int64_t(m->Capacity()));
            return ExecResult::Ok;
        }
        case kCaseSense:
            if (kind == kCallSetter) return SetCaseSense(m, *params[0]);
            switch (m->CaseMode()) {
                case MapCaseMode::Sensitive: result.SetText(u"On"); break;
                case MapCaseMode::Insensitive: result.SetText(u"Off"); break;
                case MapCaseMode::Locale: result.SetText(u"Locale"); break;
            }
            return ExecResult::Ok;
        case kCount: result.SetInt(int64_t(m->Count())); return ExecResult::Ok;
        case kEnum:
            result.AdoptObject(new IndexEnumerator(m, ProduceEntry, EnumVarCount(params, count)));
            return ExecResult::Ok;
        case kSet:
            TDW_TRY(SetPairs(m, params, count));
            result.value = Value::FromObject(m);
            return ExecResult::Ok;
        case kClear: m->Clear(); return ExecResult::Ok;
        case kClone: result.AdoptObject(m->CloneMap()); return ExecResult::Ok;
        case kDelete: {
            Value removed;
            if (!m->Remove(*params[0], &removed))
                return ThrowError(ErrorClass::KeyError, u"Key not found.", ValueText(*params[0]));
            result.value = std::move(removed);
            return ExecResult::Ok;
        }
        case kHas: result.SetInt(m->Find(*params[0]) ? 1 : 0); return ExecResult::Ok;
    }
    return NotHandled;
}

namespace {
const MemberRow kMapMembers[] = {
    {u"__Item", Map::Member, kItem, kMemberReadWrite, 1, 1},
    {u"Capacity", Map::Member, kCapacity, kMemberReadWrite, 0, 0},
    {u"容量", Map::Member, kCapacity, kMemberReadWrite, 0, 0},
    {u"CaseSense", Map::Member, kCaseSense, kMemberReadWrite, 0, 0},
    {u"区分大小写", Map::Member, kCaseSense, kMemberReadWrite, 0, 0},
    {u"Count", Map::Member, kCount, kMemberReadOnly, 0, 0},
    {u"长度", Map::Member, kCount, kMemberReadOnly, 0, 0},
    {u"__Enum", Map::Member, kEnum, kMemberMethod, 0, 1},
    {u"__New", Map::Member, kSet, kMemberMethod, 0, kAnyParamCount},
    {u"Clear", Map::Member, kClear, kMemberMethod, 0, 0},
    {u"清空", Map::Member, kClear, kMemberMethod, 0, 0},
    {u"Clone", Map::Member, kClone, kMemberMethod, 0, 0},
    {u"复制", Map::Member, kClone, kMemberMethod, 0, 0},
    {u"Delete", Map::Member, kDelete, kMemberMethod, 1, 1},
    {u"删除", Map::Member, kDelete, kMemberMethod, 1, 1},
    {u"Get", Map::Member, kGet, kMemberMethod, 1, 2},
    {u"获取", Map::Member, kGet, kMemberMethod, 1, 2},
    {u"Has", Map::Member, kHas, kMemberMethod, 1, 1},
    {u"包含", Map::Member, kHas, kMemberMethod, 1, 1},
    {u"Set", Map::Member, kSet, kMemberMethod, 0, kAnyParamCount},
    {u"设置", Map::Member, kSet, kMemberMethod, 0, kAnyParamCount},
};
}  // namespace

void DefineMapMembers(Object* prototype) { DefineMembers(prototype, u"Map", kMapMembers); }

}  // namespace tdw
