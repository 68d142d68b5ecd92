#include "windows/window_criteria.h"
#include "objects/value_util.h"

namespace tdw::windows {

namespace {
enum class Word { None, Unknown, Id, Pid, Class, Exe, Group };

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool StartsWithFolded(StringView s, StringView prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldAscii(s[i]) != prefix[i]) return false;
    return true;
}

// The word at `pos` and the length of its name.
Word WordAt(StringView s, size_t pos, size_t& nameLength) {
    if (pos > 0 && !IsBlank(s[pos - 1])) return Word::None;
    StringView rest = s.substr(pos);
    if (!StartsWithFolded(rest, u"tdw_")) return Word::None;
    static constexpr struct {
        const char16_t* name;
        Word word;
    } kWords[] = {{u"tdw_pid", Word::Pid},     {u"tdw_id", Word::Id},   {u"tdw_class", Word::Class},
                  {u"tdw_exe", Word::Exe},     {u"tdw_group", Word::Group}};
    for (const auto& w : kWords) {
        StringView name(w.name);
        if (StartsWithFolded(rest, name)) {
            nameLength = name.size();
            return w.word;
        }
    }
    return Word::Unknown;
}

// Where the next word starts at or after `from`, or the end of the text.
size_t NextWord(StringView s, size_t from) {
    for (size_t i = from; i < s.size(); ++i) {
        size_t ignored;
        if (WordAt(s, i, ignored) != Word::None) return i;
    }
    return s.size();
}

StringView TrimBlanks(StringView v) {
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return v;
}

StringView FirstBlankDelimited(StringView v) {
    v = TrimBlanks(v);
    size_t end = 0;
    while (end < v.size() && !IsBlank(v[end])) ++end;
    return v.substr(0, end);
}

String Limited(StringView v, size_t limit) { return String(v.substr(0, limit)); }
}  // namespace

TitleCriteria ParseTitleCriteria(StringView s) {
    TitleCriteria c;
    size_t first = NextWord(s, 0);
    // Any unknown word leaves the whole text as the title.
    for (size_t at = first; at < s.size(); at = NextWord(s, at + 1)) {
        size_t ignored;
        if (WordAt(s, at, ignored) == Word::Unknown) {
            c.title = Limited(s, kMaxCriterionLength);
            return c;
        }
    }
    c.title = Limited(s.substr(0, first > 0 ? first - 1 : 0), kMaxCriterionLength);
    if (first == s.size() && first > 0) c.title = Limited(s, kMaxCriterionLength);
    for (size_t at = first; at < s.size();) {
        size_t nameLength = 0;
        Word word = WordAt(s, at, nameLength);
        size_t next = NextWord(s, at + nameLength);
        StringView value = TrimBlanks(s.substr(at + nameLength, next - at - nameLength));
        switch (word) {
            case Word::Id:
                c.hasId = true;
                c.id = uintptr_t(TextToInteger(FirstBlankDelimited(value)));
                break;
            case Word::Pid:
                c.hasPid = true;
                c.pid = uint32_t(TextToInteger(FirstBlankDelimited(value)));
                break;
            case Word::Class:
                c.hasClass = true;
                c.cls = Limited(value, kMaxCriterionLength);
                break;
            case Word::Exe:
                c.hasExe = true;
                c.exe = Limited(value, kMaxCriterionLength);
                break;
            case Word::Group:
                c.hasGroup = true;
                c.group = Limited(FirstBlankDelimited(value), kMaxGroupNameLength);
                break;
            default: break;
        }
        at = next;
    }
    return c;
}

bool StartsWithGroupWord(StringView winTitle) {
    size_t nameLength;
    return WordAt(winTitle, 0, nameLength) == Word::Group;
}

}  // namespace tdw::windows
