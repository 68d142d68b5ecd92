// The first scan of an expression, when its line is added: checks quotes, computed names
// and reserved words, and defines the fat-arrow functions it contains (their body lines
// come before the line that contains them).
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/bracket_scan.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/loader.h"

namespace tdw {

namespace {
const StringView kOperatorChars = u" \t<>=/|^,?:*&~!()[]{}%+-\n.";
bool IsOperatorChar(char16_t c) { return kOperatorChars.find(c) != StringView::npos; }
}  // namespace

bool Loader::ScanExpression(ArgRecord& arg) {
    const String& s = arg.text;
    const std::vector<bool>* lit = arg.literal.empty() ? nullptr : &arg.literal;
    auto isLit = [&](size_t i) { return lit && i < lit->size() && (*lit)[i]; };
    size_t n = s.size();

    auto defineArrow = [&](size_t headerStart, StringView header, size_t bodyStart) -> size_t {
        size_t bodyEnd = FindMatchingCloser(s, bodyStart, 0, lit);
        StringView body = TrimBlanks(StringView(s).substr(bodyStart, bodyEnd - bodyStart));
        if (body.empty()) {
            LoadError(u"Invalid function declaration.", s, curLine_);
            return String::npos;
        }
        FuncDef* f = nullptr;
        FuncDef* savedAwait = funcAwaitingBrace_;
        funcAwaitingBrace_ = nullptr;
        Object* savedTarget = methodTarget_;
        bool savedAcc = methodIsAccessor_, savedSet = methodIsSetter_;
        String savedName = methodName_;
        bool ok = DefineFunction(header, false, false, f, true, body);
        methodTarget_ = savedTarget;
        methodIsAccessor_ = savedAcc;
        methodIsSetter_ = savedSet;
        methodName_ = savedName;
        funcAwaitingBrace_ = savedAwait;
        if (!ok) return String::npos;
        arg.fatArrows.push_back({headerStart, bodyEnd, f});
        return bodyEnd;
    };

    size_t i = 0;
    while (i < n) {
        char16_t c = s[i];
        if (isLit(i)) {
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            size_t j = i + 1;
            while (j < n && !(s[j] == c && !isLit(j))) ++j;
            if (j >= n) return LoadError(u"Missing close-quote", s.substr(i), curLine_);
            i = j + 1;
            continue;
        }
        if (c == u'(') {
            size_t close = FindMatchingCloser(s, i + 1, u')', lit);
            if (close < n && s[close] == u')') {
                size_t a = close + 1;
                while (a < n && IsBlank(s[a])) ++a;
                if (a + 1 < n && s[a] == u'=' && s[a + 1] == u'>') {
                    size_t hs = i;
                    while (hs > 0 && IsNameChar(s[hs - 1])) --hs;
                    size_t end = defineArrow(hs, StringView(s).substr(hs, close + 1 - hs), a + 2);
                    if (end == String::npos) return false;
                    i = end;
                    continue;
                }
            }
            ++i;
            continue;
        }
        if (c == u'.' && i + 1 < n && (IsNameChar(s[i + 1]) && !IsDigit(s[i + 1]))) {
            // A member name is not a reference.
            ++i;
            while (i < n && IsNameChar(s[i])) ++i;
            if (i < n && s[i] == u'%') {
                size_t j = s.find(u'%', i + 1);
                if (j == String::npos) return LoadError(u"Missing ending \"%\"", s.substr(i), curLine_);
                i = j + 1;
            }
            continue;
        }
        if (c == u'%') {
            size_t j = i + 1;
            while (j < n && !(s[j] == u'%' && !isLit(j))) ++j;
            if (j >= n) return LoadError(u"Missing ending \"%\"", s.substr(i), curLine_);
            i = j + 1;
            continue;
        }
        if (IsOperatorChar(c)) {
            ++i;
            continue;
        }
        if (IsDigit(c)) {
            size_t j = i;
            bool hex = j + 1 < n && s[j] == u'0' && (s[j + 1] == u'x' || s[j + 1] == u'X');
            while (j < n && (IsNameChar(s[j]) || (s[j] == u'.' && !hex) ||
                             ((s[j] == u'+' || s[j] == u'-') && !hex && (s[j - 1] == u'e' || s[j - 1] == u'E'))))
                ++j;
            i = j;
            continue;
        }
        if (!IsNameChar(c)) return LoadError(u"Illegal character in expression.", s.substr(i), curLine_);
        size_t j = i;
        while (j < n && IsNameChar(s[j])) ++j;
        StringView word = StringView(s).substr(i, j - i);
        size_t a = j;
        while (a < n && IsBlank(s[a])) ++a;
        if (a + 1 < n && s[a] == u'=' && s[a + 1] == u'>') {
            String header = u"(" + String(word) + u")";
            size_t end = defineArrow(i, header, a + 2);
            if (end == String::npos) return false;
            i = end;
            continue;
        }
        if (j < n && s[j] == u'%') {
            i = j;  // the computed part follows
            continue;
        }
        // An object-literal key: "name:" after "{" or ",".
        bool isKey = false;
        if (a < n && s[a] == u':' && !(a + 1 < n && s[a + 1] == u'=')) {
            size_t b = i;
            while (b > 0 && IsBlank(s[b - 1])) --b;
            isKey = b > 0 && (s[b - 1] == u'{' || s[b - 1] == u',');
        }
        if (!isKey) {
            OperatorWord w = LookupOperatorWord(word);
            if (w == kOpWordUnset || w == kOpWordAs || w == kOpWordContains || w == kOpWordIn)
                return LoadError(u"Unexpected reserved word.", s.substr(i), curLine_);
        }
        i = j;
    }
    return true;
}

}  // namespace tdw
