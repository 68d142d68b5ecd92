// RegExMatchInfo: the result of a successful match (and the match-so-far given to a
// callout). Holds the haystack's text, each group's offset and length, the group names
// and the mark name.
#pragma once
#include <vector>
#include "exec/value.h"
#include "objects/object.h"

namespace tdw::regex {

class CompiledPattern;

class RegExMatchObject : public Object {
public:
    // `haystack` is the matched text (a String value; its text block is shared, never
    // changed). `ovector` holds offset pairs for groups 0..groupCount, -1 when unset.
    RegExMatchObject(const CompiledPattern& pattern, const Value& haystack, const int* ovector, int pairCount,
                     const char16_t* mark);

    int GroupCount() const { return int(starts_.size()) - 1; }  // not counting the whole match
    // -1 when the group did not take part.
    int Start(int group) const { return starts_[size_t(group)]; }
    int Length(int group) const { return lengths_[size_t(group)]; }
    StringView Text(int group) const;
    StringView Name(int group) const;
    StringView Mark() const { return mark_; }
    // The group chosen by a number, a numeric string or a name (ASCII letters compared
    // without case; duplicate names prefer a group that took part). -1 when invalid.
    int FindGroup(const Value& selector) const;
    int FindGroupByName(StringView name) const;

    static ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);

private:
    Value haystack_;
    std::vector<int> starts_, lengths_;
    std::vector<String> names_;  // by group number; empty when the pattern names no group
    String mark_;
};

// Installs the members of RegExMatchInfo.Prototype.
void DefineRegExMatchInfoMembers(Object* prototype);

}  // namespace tdw::regex
