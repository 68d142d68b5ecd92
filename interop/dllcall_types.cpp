#include "interop/dllcall_types.h"

namespace tdw::interop {

namespace {

constexpr size_t kMaxTypeWord = 31;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

StringView TrimBlanks(StringView s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool Is(StringView s, const char* word) {
    size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= s.size()) return false;
        char16_t c = s[i];
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        char16_t w = char16_t(word[i]);
        if (w >= u'A' && w <= u'Z') w = char16_t(w + 32);
        if (c != w) return false;
    }
    return i == s.size();
}

struct KindName {
    const char* name;
    NativeKind kind;
};
const KindName kKinds[] = {
    {"Int", NativeKind::Int},      {"Ptr", NativeKind::Int},       {"Short", NativeKind::Short},
    {"Char", NativeKind::Char},    {"Int64", NativeKind::Int64},   {"Float", NativeKind::Float},
    {"Double", NativeKind::Double}, {"Str", NativeKind::WStr},     {"WStr", NativeKind::WStr},
    {"AStr", NativeKind::AStr},
};

}  // namespace

bool ParseNativeType(StringView word, NativeType& out) {
    if (word.size() > kMaxTypeWord) word = word.substr(0, kMaxTypeWord);
    word = TrimBlanks(word);
    NativeType t;
    // The pointer marker comes after the first character; blanks before it do not count.
    if (word.size() >= 2) {
        char16_t last = word.back();
        if (last == u'*' || last == u'p' || last == u'P') {
            t.isPointer = true;
            word = TrimBlanks(word.substr(0, word.size() - 1));
        }
    }
    if (word.empty()) return false;
    t.isPtrWord = word[0] == u'P' || word[0] == u'p';
    if (word[0] == u'U' || word[0] == u'u') {
        t.isUnsigned = true;
        word.remove_prefix(1);
    }
    for (const KindName& k : kKinds) {
        if (Is(word, k.name)) {
            t.kind = k.kind;
            out = t;
            return true;
        }
    }
    return false;
}

bool ParseReturnSpec(StringView word, ReturnSpec& out) {
    ReturnSpec r;
    StringView rest = TrimBlanks(word);
    if (rest.size() >= 5 && Is(rest.substr(0, 5), "CDecl")) {
        r.callerCleans = true;
        rest = TrimBlanks(rest.substr(5));
        if (rest.empty()) {
            out = r;  // "CDecl" alone returns Int
            return true;
        }
    }
    if (Is(rest, "HRESULT")) {
        r.hresult = true;
        out = r;
        return true;
    }
    if (!ParseNativeType(rest, r.type)) return false;
    out = r;
    return true;
}

}  // namespace tdw::interop
