/*
 * Cuts the script text into logical lines by reading physical lines, dropping comments and blank
 * lines, and appending parenthesised continuation sections to the line before them. ReadLogical
 * has to read one line too far to learn whether a section follows, and keeps that line in pending_
 * for the next call. ReadSection takes its lines straight from ReadPhysical, because comments and
 * blank lines inside a section are text unless an option says otherwise. Both routes advance the
 * same position and line counter, so line numbers stay in step with the source.
 */
#include "loader/source_reader.h"

#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/bracket_scan.h"

namespace tdw {

namespace {

bool StartsWith(StringView s, StringView p) { return s.substr(0, p.size()) == p; }
bool EndsWith(StringView s, StringView p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// Translates backtick escapes of a continuation section's join option.
String TranslateJoin(StringView s) {
    String r;
    for (size_t i = 0; i < s.size(); ++i) {
        // Options are split at blanks, so `s and `t are the way to get a space or tab into the
        // join text. A backtick at the very end has nothing to escape and is kept.
        if (s[i] == u'`' && i + 1 < s.size()) {
            char16_t c = s[++i];
            switch (c) {
            case u'n': r += u'\n'; break;
            case u'r': r += u'\r'; break;
            case u't': r += u'\t'; break;
            case u's': r += u' '; break;
            case u'b': r += u'\b'; break;
            case u'f': r += u'\f'; break;
            case u'v': r += u'\v'; break;
            case u'a': r += char16_t(7); break;
            default: r += c; break;
            }
        } else {
            r += s[i];
        }
    }
    return r;
}

// True when the text ends inside a quoted string.
char16_t OpenQuoteAtEnd(StringView s) {
    // Holds the quote character that is open, or 0. The other kind of quote does not close it, so
    // the apostrophe in "it's" is plain text.
    char16_t q = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c == u'`') { ++i; continue; }
        if (q) {
            if (c == q) q = 0;
        } else if (c == u'"' || c == u'\'') {
            q = c;
        }
    }
    return q;
}

}  // namespace

// A semicolon starts a comment only at the start of the line or after a blank, so "a;b" is kept
// whole.
void StripLineComment(String& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != u';') continue;
        if (i == 0) {
            line.clear();
            return;
        }
        // Backticks pair up from the left. One before the semicolon escapes it, while two are an
        // escaped backtick and leave the semicolon unescaped.
        size_t ticks = 0;
        while (ticks < i && line[i - 1 - ticks] == u'`') ++ticks;
        if (ticks % 2 == 1) {
            line.erase(i - 1, 1);  // escaped semicolon: keep the ";" only
            // The erase moved the semicolon back by one, so the index follows it and the loop goes
            // on with the character after it.
            --i;
            continue;
        }
        if (IsBlank(line[i - 1])) {
            line.resize(i - 1);
            while (!line.empty() && IsBlank(line.back())) line.pop_back();
            return;
        }
    }
}

// CR LF counts as one line break, as does either character alone. A break at the very end of the
// text adds no empty line.
bool SourceReader::ReadPhysical(String& raw) {
    if (pos_ >= text_.size()) return false;
    size_t end = pos_;
    while (end < text_.size() && text_[end] != u'\n' && text_[end] != u'\r') ++end;
    raw.assign(text_.substr(pos_, end - pos_));
    if (end < text_.size()) {
        if (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n') end += 2;
        else end += 1;
    }
    pos_ = end;
    // Counts dropped lines as well, which keeps reported numbers equal to those in the source.
    ++counter_;
    return true;
}

bool SourceReader::ProcessOrdinary(String& line) {
    StringView t = TrimBlanks(line);
    if (inBlockComment_) {
        if (StartsWith(t, u"*/")) {
            inBlockComment_ = false;
            t = TrimBlanks(t.substr(2));
            if (t.empty()) return false;
        } else {
            if (EndsWith(t, u"*/")) inBlockComment_ = false;
            return false;
        }
    } else if (StartsWith(t, u"/*")) {
        inBlockComment_ = true;
        if (t.size() >= 4 && EndsWith(t, u"*/")) inBlockComment_ = false;
        return false;
    }
    String s(t);
    if (!s.empty() && s[0] == u';') return false;
    StripLineComment(s);
    line.swap(s);
    return !line.empty();
}

bool SourceReader::ReadProcessed(String& out, int& line) {
    String raw;
    while (ReadPhysical(raw)) {
        if (ProcessOrdinary(raw)) {
            out.swap(raw);
            line = counter_;
            return true;
        }
    }
    return false;
}

SourceReader::Status SourceReader::ReadLogical(String& out, int& lineNumber) {
    if (!havePending_) {
        if (!ReadProcessed(pending_, pendingLine_)) return kEof;
    }
    havePending_ = false;
    out.swap(pending_);
    // The logical line keeps the number of its first physical line, however many sections are
    // appended.
    lineNumber = pendingLine_;
    for (;;) {
        String next;
        int nextLine;
        if (!ReadProcessed(next, nextLine)) break;
        // A line starting with "(:" is never taken as a section.
        if (next[0] == u'(' && !(next.size() > 1 && next[1] == u':')) {
            // Option words containing a parenthesis mean an ordinary line (an expression).
            StringView opts = StringView(next).substr(1);
            bool isSection = true;
            for (char16_t c : opts)
                if (c == u'(' || c == u')') isSection = false;
            if (isSection) {
                Status st = ReadSection(out, opts, lineNumber);
                if (st != kLine) return st;
                // Goes round again because another section may follow directly and is appended to
                // the same line.
                continue;
            }
        }
        pending_.swap(next);
        pendingLine_ = nextLine;
        havePending_ = true;
        break;
    }
    return kLine;
}

SourceReader::Status SourceReader::ReadSection(String& logical, StringView options, int lineNumber) {
    String join = u"\n";
    enum { kSmart, kAll, kNone } ltrim = kSmart;
    bool rtrim = true, comments = false, literalTicks = false;
    String unknown;
    size_t i = 0;
    while (i < options.size()) {
        while (i < options.size() && IsBlank(options[i])) ++i;
        size_t b = i;
        while (i < options.size() && !IsBlank(options[i])) ++i;
        StringView w = options.substr(b, i - b);
        if (w.empty()) break;
        if (StartsWithNoCase(w, "Join")) {
            StringView j = w.substr(4);
            // The limit counts characters before translation, so `n uses two of them. "Join" alone
            // gives an empty join text.
            if (j.size() > 15) j = j.substr(0, 15);
            join = TranslateJoin(j);
        } else if (EqualsNoCase(w, "LTrim")) {
            ltrim = kAll;
        } else if (EqualsNoCase(w, "LTrim0")) {
            ltrim = kNone;
        } else if (EqualsNoCase(w, "RTrim")) {
            rtrim = true;
        } else if (EqualsNoCase(w, "RTrim0")) {
            rtrim = false;
        } else if (w.size() <= 8 && EqualsNoCase(StringView(u"Comments").substr(0, w.size()), w)) {
            // Shortened forms such as "C" or "Comment" match too, because only as many letters as
            // were written are compared.
            comments = true;
        } else if (w == u"`") {
            literalTicks = true;
        } else if (unknown.empty()) {
            unknown.assign(w);
        }
    }
    if (!unknown.empty()) {
        LoadError(u"Invalid option.", unknown, lineNumber);
        return kError;
    }

    // Has to be determined before any section text is appended. If the section starts inside a
    // string, its quote marks are escaped below so that they cannot end that string.
    char16_t quote = OpenQuoteAtEnd(logical);
    bool first = true;
    char16_t indentChar = 0;
    size_t indentLen = 0;
    String raw;
    for (;;) {
        if (!ReadPhysical(raw)) {
            LoadError(u"Missing \")\"", logical, lineNumber);
            return kError;
        }
        StringView lead = TrimLeftBlanks(raw);
        if (!lead.empty() && lead[0] == u')') {
            // Text after the ")" continues the logical line directly, without the join text.
            String rest(TrimRightBlanks(lead.substr(1)));
            logical += rest;
            return kLine;
        }
        String line = raw;
        if (comments) {
            // A skipped comment line adds no join text and does not count as the first line.
            if (!lead.empty() && lead[0] == u';') continue;
            StripLineComment(line);
        }
        if (rtrim) {
            while (!line.empty() && IsBlank(line.back())) line.pop_back();
        }
        if (ltrim == kAll) {
            size_t k = 0;
            while (k < line.size() && IsBlank(line[k])) ++k;
            line.erase(0, k);
        } else if (ltrim == kSmart) {
            if (first) {
                if (!line.empty() && IsBlank(line[0])) {
                    // The first line sets the indentation to remove, counted in its first blank
                    // character only. If it starts with four spaces, a later line with six keeps
                    // two, and one with two loses both.
                    indentChar = line[0];
                    while (indentLen < line.size() && line[indentLen] == indentChar) ++indentLen;
                }
            }
            size_t k = 0;
            while (k < indentLen && k < line.size() && line[k] == indentChar) ++k;
            line.erase(0, k);
        }
        // Doubling must come before the quote step, or the backticks added there would be doubled
        // as well and no longer escape the quotes.
        if (literalTicks) {
            String d;
            for (char16_t c : line) {
                d += c;
                if (c == u'`') d += u'`';
            }
            line.swap(d);
        }
        if (quote) {
            String d;
            for (char16_t c : line) {
                if (c == u'"' || c == u'\'') d += u'`';
                d += c;
            }
            line.swap(d);
        }
        if (first) {
            // Keeps a word at the end of the line from running into the section's first word;
            // inside an open string nothing is added.
            if (!quote && !logical.empty() && IsNameChar(logical.back()) && logical.size() < 16384) logical += u' ';
        } else {
            // Join text goes between section lines only, not before the first or after the last.
            logical += join;
        }
        logical += line;
        first = false;
    }
}

}  // namespace tdw
