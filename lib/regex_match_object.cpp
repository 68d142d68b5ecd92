/*
 * Keeps the result of one match for scripts after the engine's offset array is gone. The
 * constructor copies the offsets, group names and mark, and the methods here only read them
 * afterwards. Script access arrives through the member table, whose rows lead to Member; it turns
 * an optional selector into a group number before reading offsets, names or text. Enumeration
 * steps run through ProduceGroup instead. DefineRegExMatchInfoMembers ties the table to the
 * prototype.
 */
#include "lib/regex_match_object.h"
#include "exec/errors.h"
#include "exec/text_compare.h"
#include "lib/regex_pattern.h"
#include "objects/array.h"
#include "objects/builtin_classes.h"
#include "objects/enumerator.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw::regex {

namespace {

enum MemberId : uint8_t { kPos, kLen, kName, kCount, kMark, kItem, kGet, kEnum };

// Groups are enumerated from 1 (the whole match is m[0], outside the enumeration): one
// variable receives each group's text, two receive the group number and the text.
ExecResult ProduceGroup(Object* target, int64_t& index, Value* first, Value* second, int count) {
    auto* m = static_cast<RegExMatchObject*>(target);
    // The index counts from 0 and is not advanced here. With two groups, indexes 0 and 1 give
    // groups 1 and 2, and index 2 ends the enumeration; a pattern without groups ends it at once.
    int group = int(index) + 1;
    if (index < 0 || group > m->GroupCount()) return ExecResult::CondFalse;
    // A group that did not take part still gets its step, with empty text.
    Value text(m->Text(group));
    if (count >= 2) {
        TDW_TRY(AssignToReference(first, Value(int64_t(group))));
        TDW_TRY(AssignToReference(second, text));
    } else {
        TDW_TRY(AssignToReference(first, text));
    }
    return ExecResult::CondTrue;
}

// The group a member was asked about: an omitted selector means the whole match.
ExecResult SelectGroup(RegExMatchObject* m, Value** params, int count, int& group) {
    if (count < 1 || params[0]->IsOmitted()) {
        group = 0;
        return ExecResult::Ok;
    }
    group = m->FindGroup(*params[0]);
    // Turning -1 into an error here means callers go on only with a group from 0 to GroupCount(),
    // which Start, Length and Text need because they index without a bounds check.
    if (group < 0) return ThrowParamInvalid(1, Resolve(*params[0]));
    return ExecResult::Ok;
}

}  // namespace

RegExMatchObject::RegExMatchObject(const CompiledPattern& pattern, const Value& haystack, const int* ovector,
                                   int pairCount, const char16_t* mark)
    : Object(ProtoOf(BuiltInClass::RegExMatchInfo)), haystack_(haystack) {
    size_t groups = size_t(pattern.groupCount()) + 1;
    // Groups beyond pairCount are never visited by the loop below, so they keep these values and
    // read as not having taken part.
    starts_.assign(groups, -1);
    lengths_.assign(groups, 0);
    for (size_t g = 0; g < groups && int(g) < pairCount; ++g) {
        // Each pair is start and end: 2 and 5 become start 2 and length 3.
        int s = ovector[2 * g], e = ovector[2 * g + 1];
        if (s < 0 || e < 0) continue;
        if (e < s) e = s;  // \K inside a lookahead can end a match before its start
        starts_[g] = s;
        lengths_[g] = e - s;
    }
    if (pattern.hasNames()) {
        // Slot 0 stays empty so that a group number indexes the list directly; the whole match has
        // no name.
        names_.resize(groups);
        for (size_t g = 1; g < groups; ++g) names_[g] = String(pattern.GroupName(int(g)));
    }
    if (mark) mark_ = mark;
}

StringView RegExMatchObject::Text(int group) const {
    int s = starts_[size_t(group)];
    // An unset start must not reach substr, where -1 would become a huge offset. A group that
    // matched nothing also gives empty text; only its start tells the two apart.
    if (s < 0) return {};
    return haystack_.text().substr(size_t(s), size_t(lengths_[size_t(group)]));
}

StringView RegExMatchObject::Name(int group) const {
    if (names_.empty()) return {};
    return names_[size_t(group)];
}

int RegExMatchObject::FindGroupByName(StringView name) const {
    int first = -1;
    for (size_t g = 1; g < names_.size(); ++g) {
        if (names_[g].empty() || !EqualsNoCase(names_[g], name)) continue;
        // If groups 1 and 3 share a name and only 3 took part, 1 is remembered and 3 is returned.
        // If neither did, the result is 1.
        if (starts_[g] >= 0) return int(g);
        if (first < 0) first = int(g);
    }
    return first;
}

int RegExMatchObject::FindGroup(const Value& selector) const {
    Value v = Resolve(selector);
    Value number;
    // A numeric string is tried as a number only and never falls back to a name lookup.
    if (v.IsNumber() || (v.IsString() && ClassifyNumber(v.text()) != TokenKind::String)) {
        if (!ValueToNumber(v, number)) return -1;
        int64_t n;
        if (number.IsFloat()) {
            double f = number.flt();
            // The first test catches NaN, the second a fraction: 2.0 selects group 2, 2.5 selects
            // nothing.
            if (!(f == f) || f != double(int64_t(f))) return -1;
            n = int64_t(f);
        } else {
            n = number.integer();
        }
        // The range is checked in 64 bits before narrowing; otherwise 4294967297 could wrap to
        // group 1.
        return n >= 0 && n <= GroupCount() ? int(n) : -1;
    }
    if (!v.IsString()) return -1;
    return FindGroupByName(v.text());
}

ExecResult RegExMatchObject::Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* m = static_cast<RegExMatchObject*>(self);
    int group = 0;
    switch (id) {
    case kPos:
        TDW_TRY(SelectGroup(m, params, count, group));
        result.SetInt(m->Start(group) + 1);  // 0 for a group that did not take part
        return ExecResult::Ok;
    case kLen:
        TDW_TRY(SelectGroup(m, params, count, group));
        result.SetInt(m->Length(group));
        return ExecResult::Ok;
    case kName:
        TDW_TRY(SelectGroup(m, params, count, group));
        result.SetText(m->Name(group));
        return ExecResult::Ok;
    case kCount: result.SetInt(m->GroupCount()); return ExecResult::Ok;
    case kMark: result.SetText(m->Mark()); return ExecResult::Ok;
    case kItem:
        TDW_TRY(SelectGroup(m, params, count, group));
        result.SetText(m->Text(group));
        return ExecResult::Ok;
    case kGet: {
        // __Get(name, args): a named group read as a property, without an argument list.
        IObject* args = count > 1 ? ObjectOf(*params[1]) : nullptr;
        if (Array* a = dynamic_cast<Array*>(args); a && a->Length() > 0)
            return ThrowError(ErrorClass::Error, u"Invalid usage.");
        // Only the name in params[0] selects a group, so an unknown property name ends in the same
        // parameter error as a bad index.
        TDW_TRY(SelectGroup(m, params, 1, group));
        result.SetText(m->Text(group));
        return ExecResult::Ok;
    }
    case kEnum:
        result.AdoptObject(new IndexEnumerator(m, ProduceGroup, EnumVarCount(params, count)));
        return ExecResult::Ok;
    }
    return NotHandled;
}

namespace {
// Pos, Len and Name are both properties (m.Pos, m.Pos[n]) and methods (m.Pos(n)).
const MemberRow kMatchMembers[] = {
    {u"Pos", RegExMatchObject::Member, kPos, kMemberReadOnly, 0, 1},
    {u"Pos", RegExMatchObject::Member, kPos, kMemberMethod, 0, 1},
    {u"Len", RegExMatchObject::Member, kLen, kMemberReadOnly, 0, 1},
    {u"Len", RegExMatchObject::Member, kLen, kMemberMethod, 0, 1},
    {u"Name", RegExMatchObject::Member, kName, kMemberReadOnly, 1, 1},
    {u"Name", RegExMatchObject::Member, kName, kMemberMethod, 1, 1},
    {u"Count", RegExMatchObject::Member, kCount, kMemberReadOnly, 0, 0},
    {u"Mark", RegExMatchObject::Member, kMark, kMemberReadOnly, 0, 0},
    {u"__Item", RegExMatchObject::Member, kItem, kMemberReadOnly, 0, 1},
    {u"__Get", RegExMatchObject::Member, kGet, kMemberMethod, 2, 2},
    {u"__Enum", RegExMatchObject::Member, kEnum, kMemberMethod, 0, 1},
};
}  // namespace

void DefineRegExMatchInfoMembers(Object* prototype) {
    DefineMembers(prototype, u"RegExMatchInfo", kMatchMembers);
}

}  // namespace tdw::regex
