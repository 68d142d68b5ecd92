// Joining physical lines that continue an expression: open brackets, a trailing operator,
// or a next line that starts with one.
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/bracket_scan.h"
#include "loader/keywords.h"
#include "loader/loader.h"

namespace tdw {

namespace {

const StringView kContinuationChars = u"<>=/|^,?:.+-*&!~";

bool IsContinuationChar(char16_t c) { return kContinuationChars.find(c) != StringView::npos; }

bool IsWordOperator(StringView w) {
    static const char* const kWords[] = {"or", "and", "is", "not", "as", "contains", "in"};
    for (const char* k : kWords)
        if (EqualsNoCase(w, k)) return true;
    return false;
}

bool EndsWithContinuationOp(StringView s) {
    s = TrimRightBlanks(s);
    if (s.empty()) return false;
    char16_t last = s.back();
    if (IsContinuationChar(last)) {
        if (s.size() >= 2 && ((last == u'+' && s[s.size() - 2] == u'+') || (last == u'-' && s[s.size() - 2] == u'-')))
            return false;
        return true;
    }
    size_t e = s.size(), b = e;
    while (b > 0 && IsNameChar(s[b - 1]) && s[b - 1] < 128) --b;
    if (b == e) return false;
    if (b > 0 && s[b - 1] == u'.') return false;
    return IsWordOperator(s.substr(b, e - b));
}

bool IsHotstringOptionChar(char16_t c) { return IsNameChar(c) || c == u'?' || c == u'*' || c == u'-' || IsBlank(c); }

bool StartsWithContinuationOp(StringView s) {
    if (s.empty()) return false;
    char16_t c = s[0];
    if (c == u'a' || c == u'A' || c == u'c' || c == u'C' || c == u'i' || c == u'I' || c == u'o' || c == u'O') {
        size_t e = 0;
        while (e < s.size() && IsNameChar(s[e])) ++e;
        if (e < s.size() && IsBlank(s[e])) {
            StringView w = s.substr(0, e);
            static const char* const kWords[] = {"and", "as", "contains", "in", "is", "IsSet", "or"};
            for (const char* k : kWords)
                if (EqualsNoCase(w, k)) return true;
        }
        return false;
    }
    if (s.size() >= 2 && ((c == u'+' && s[1] == u'+') || (c == u'-' && s[1] == u'-') || (c == u':' && s[1] == u':')))
        return false;
    if (!IsContinuationChar(c)) return false;
    size_t colons = s.find(u"::");
    if (colons == StringView::npos) return true;
    if (c == u':') {
        size_t i = 1;
        while (i < s.size() && s[i] != u':' && IsHotstringOptionChar(s[i])) ++i;
        if (i < s.size() && s[i] == u':') return false;  // a hotstring's option field
        return true;
    }
    if (c == u',') {
        size_t i = 1;
        while (i < s.size() && IsBlank(s[i])) ++i;
        if (s.substr(i, 2) == u"::") return false;
        if (i > 1 && s.substr(i, 2) == u"& ") return false;
        return true;
    }
    // Continues only when the "::" lies inside a string.
    for (char16_t q : {u'"', u'\''}) {
        size_t a = s.find(q);
        if (a != StringView::npos && a < colons && s.find(q, colons + 2) != StringView::npos) return true;
    }
    return false;
}

String CharText(char16_t c) { return String(1, c); }

}  // namespace

bool Loader::NextLogical() {
    SourceReader::Status st = reader_.ReadLogical(ahead_, aheadLine_);
    aheadValid_ = st == SourceReader::kLine;
    return st != SourceReader::kError;
}

bool Loader::JoinContinuation(String& line, bool classBody) {
    StringView t = line;
    size_t p = 0;
    while (p < t.size() && IsNameChar(t[p])) ++p;
    StringView word = t.substr(0, p);
    if (classBody && EqualsNoCase(word, "Static")) {
        size_t q = p;
        while (q < t.size() && IsBlank(t[q])) ++q;
        size_t r = q;
        while (r < t.size() && IsNameChar(t[r])) ++r;
        word = t.substr(q, r - q);
        p = r;
    }
    int action = LookupControlWord(word);
    if (action == ACT_ELSE || action == ACT_TRY || action == ACT_FINALLY) {
        size_t q = p;
        while (q < t.size() && IsBlank(t[q])) ++q;
        if (q < t.size() && t[q] == u'{') return true;
        size_t r = q;
        while (r < t.size() && IsNameChar(t[r])) ++r;
        action = LookupControlWord(t.substr(q, r - q));
    }
    size_t wordEnd = p;

    BracketBalance b;
    ScanBrackets(line, b);
    for (;;) {
        if (b.error == BracketBalance::kMismatch) {
            String m = u"Missing \"" + CharText(b.want) + u"\" before \"" + CharText(b.found) + u"\"";
            return LoadError(m, line, curLine_);
        }
        if (b.error == BracketBalance::kUnexpected)
            return LoadError(u"Unexpected \"" + CharText(b.found) + u"\"", line, curLine_);
        if (b.openQuote) return true;  // the expression scan reports the missing quote
        if (b.depth == 0) {
            bool endsColon = !line.empty() && line.back() == u':';
            if (endsColon && action == ACT_CASE) {
                if (FindMatchingCloser(line, wordEnd, u':') == line.size() - 1) return true;
            }
            if (!EndsWithContinuationOp(line) && !(aheadValid_ && StartsWithContinuationOp(ahead_))) return true;
        } else if (b.depth == 1 && line.size() > 1 && line.back() == u'{') {
            StringView before = TrimRightBlanks(StringView(line).substr(0, line.size() - 1));
            if (!before.empty() && (before.back() == u')' || before.back() == u']')) return true;
            bool blockWord = action == ACT_IF || action == ACT_ELSE || (action >= ACT_LOOP && action <= ACT_WHILE) ||
                             action == ACT_TRY || action == ACT_CATCH || action == ACT_FINALLY || action == ACT_SWITCH;
            if (blockWord && !EndsWithContinuationOp(before)) return true;
            if (classBody && before.size() == wordEnd) return true;
        }
        if (!aheadValid_) {
            if (b.depth > 0) return LoadError(u"Missing \"" + CharText(b.InnermostCloser()) + u"\"", line, curLine_);
            return true;
        }
        line += u' ';
        size_t from = line.size();
        line += ahead_;
        if (!NextLogical()) return false;
        ScanBrackets(StringView(line).substr(from), b);
    }
}

}  // namespace tdw
